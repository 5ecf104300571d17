#include "app/LoginItem.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/linux/XdgAutostart.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

constexpr const char* kProgram = "/usr/bin/lunvik";

class LoginItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    std::filesystem::create_directories(config_ / "autostart");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  std::string entry() const { return testing::readFile(file_); }
  TempDir config_;
  const std::string file_ = config_ / "autostart/lunvik.desktop";
};

TEST_F(LoginItemTest, LaunchWritesTheEntryOnlyWhereNoneIsOrOursIsOutdated) {
  const std::string ours = XdgAutostart::desktopEntry(kProgram);
  const std::string moved = XdgAutostart::desktopEntry("/usr/local/bin/lunvik");
  struct Case {
    const char* what;
    std::string before;  // empty: no file
    bool rewritten;
    LoginItem::State after;
  };
  const Case cases[] = {
      {"no entry", "", true, LoginItem::State::kRegistered},
      {"ours for a program moved elsewhere", moved, true, LoginItem::State::kRegistered},
      {"ours, with a line the user added", ours + "# keep me\n", false, LoginItem::State::kRegistered},
      {"switched off by Hidden", moved + "Hidden=true\n", false, LoginItem::State::kDisabled},
      {"switched off the GNOME way",
       "[Desktop Entry]\nType=Application\nExec=/usr/local/bin/lunvik\nX-GNOME-Autostart-enabled = false\n", false,
       LoginItem::State::kDisabled},
      {"the program with arguments", "[Desktop Entry]\nExec=/usr/local/bin/lunvik -v\n", false,
       LoginItem::State::kRegistered},
      {"a wrapper of the user's", "[Desktop Entry]\nExec=\"/home/u/bin/start-lunvik\"\n", false,
       LoginItem::State::kRegistered},
      {"moved, Hidden in another group only", "[Desktop Entry]\nExec=/opt/lunvik\n[Desktop Action x]\nHidden=true\n",
       true, LoginItem::State::kRegistered},
      {"garbage",
       std::string("\x7f"
                   "ELF\0\x01 no entry",
                   13),
       true, LoginItem::State::kRegistered},
      {"an Exec whose quote never ends", "[Desktop Entry]\nExec=\"/usr/bin/lunvik\n", true,
       LoginItem::State::kRegistered},
      {"no Exec", "[Desktop Entry]\nHidden=false\n", true, LoginItem::State::kRegistered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file_);
    if (!c.before.empty()) testing::writeFile(file_, c.before);
    ASSERT_TRUE(LoginItem::registerAtLaunch(kProgram));
    EXPECT_EQ(entry(), c.rewritten ? ours : c.before);
    EXPECT_EQ(LoginItem::state(), c.after);
  }
  // Only the entry itself is ever in the folder: no temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(config_ / "autostart")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(LoginItemTest, SwitchingOffAndOnKeepsTheUsersEdits) {
  // Nothing to switch off is no failure, and writes nothing.
  EXPECT_TRUE(LoginItem::unregister());
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_EQ(LoginItem::state(), LoginItem::State::kMissing);

  const std::string edited = "# mine\n[Desktop Entry]\nExec=/usr/bin/lunvik\nHidden=false\nX-Mine=1\n";
  testing::writeFile(file_, edited);
  ASSERT_TRUE(LoginItem::unregister());
  EXPECT_EQ(entry(), "# mine\n[Desktop Entry]\nHidden=true\nExec=/usr/bin/lunvik\nX-Mine=1\n");
  EXPECT_NE(LoginItem::state(), LoginItem::State::kRegistered);
  // The next launch respects it.
  ASSERT_TRUE(LoginItem::registerAtLaunch(kProgram));
  EXPECT_EQ(LoginItem::state(), LoginItem::State::kDisabled);

  ASSERT_TRUE(LoginItem::registerExecutable(kProgram));
  EXPECT_EQ(entry(), "# mine\n[Desktop Entry]\nExec=/usr/bin/lunvik\nX-Mine=1\n");
  EXPECT_EQ(LoginItem::state(), LoginItem::State::kRegistered);

  // Switched off in the desktop's own way, it is switched on again when the user asks for it in ours.
  testing::writeFile(file_, "[Desktop Entry]\nExec=/usr/bin/lunvik\nX-GNOME-Autostart-enabled=false\n");
  ASSERT_TRUE(LoginItem::registerExecutable(kProgram));
  EXPECT_EQ(entry(), "[Desktop Entry]\nExec=/usr/bin/lunvik\n");
  // A file that starts nothing is replaced by a whole entry.
  testing::writeFile(file_, "junk");
  ASSERT_TRUE(LoginItem::registerExecutable(kProgram));
  EXPECT_EQ(entry(), XdgAutostart::desktopEntry(kProgram));
}

TEST_F(LoginItemTest, ProgramPathIsQuotedAsOneArgumentAndReadBack) {
  struct Case {
    const char* path;
    const char* exec;
  };
  const Case cases[] = {
      {"/home/a b/lunvik", "Exec=\"/home/a b/lunvik\""},
      {"/home/$USER/100%/lunvik", "Exec=\"/home/\\\\$USER/100%%/lunvik\""},
      {"/x/\"q\"/lunvik", "Exec=\"/x/\\\\\"q\\\\\"/lunvik\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string entry = XdgAutostart::desktopEntry(c.path);
    EXPECT_NE(entry.find(std::string("\n") + c.exec + "\n"), std::string::npos) << entry;
    // Skipped by the session once the program is gone.
    EXPECT_NE(entry.find(std::string("\nTryExec=") + c.path + "\n"), std::string::npos) << entry;
    // Read back as the same one program, so that a launch does not take its own entry for an outdated one.
    EXPECT_EQ(XdgAutostart::read(entry).program, c.path);
  }
}

// An installed program has its desktop entry in the share folder beside its own; a build tree has none.
TEST_F(LoginItemTest, OnlyAProgramWithItsInstalledDesktopEntryCountsAsInstalled) {
  TempDir prefix;
  std::filesystem::create_directories(prefix / "bin");
  EXPECT_FALSE(LoginItem::isInstalled(prefix / "bin/lunvik"));
  std::filesystem::create_directories(prefix / "share/applications");
  testing::writeFile(prefix / "share/applications/io.github.lunvik.Lunvik.desktop", "[Desktop Entry]\n");
  EXPECT_TRUE(LoginItem::isInstalled(prefix / "bin/lunvik"));
}

// The entry's name is the program's own: whatever stands there (a link to another file of the user's, a link to
// nowhere, a pipe) is replaced by the entry itself, never written through, and the file it led to stays as it was.
TEST_F(LoginItemTest, WhatStandsAtTheEntrysNameIsReplacedAndWhatItLedToIsLeftAlone) {
  const std::string bashrc = config_ / "bashrc";
  const std::string nowhere = config_ / "authorized_keys";
  const std::string dotfile = config_ / "dotfiles/lunvik.desktop";
  const std::string switchedOff = XdgAutostart::desktopEntry(kProgram) + "Hidden=true\n";
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::function<bool()> act;
    std::string entry;     // what then stands at the entry's name, a file of its own
    const char* replaced;  // the log's word for what stood there before
  };
  const Case cases[] = {
      {"a link to the user's shell start-up file", [&] { std::filesystem::create_symlink(bashrc, file_); },
       [] { return LoginItem::registerAtLaunch(kProgram); }, XdgAutostart::desktopEntry(kProgram), "link"},
      {"a link to a file that does not exist", [&] { std::filesystem::create_symlink(nowhere, file_); },
       [] { return LoginItem::registerAtLaunch(kProgram); }, XdgAutostart::desktopEntry(kProgram), "link"},
      {"a link to the user's own entry, switched on from the Preferences",
       [&] { std::filesystem::create_symlink(dotfile, file_); }, [] { return LoginItem::registerExecutable(kProgram); },
       XdgAutostart::desktopEntry(kProgram), "link"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); },
       [] { return LoginItem::registerAtLaunch(kProgram); }, XdgAutostart::desktopEntry(kProgram), "pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LogCapture log;
    std::filesystem::remove(file_);
    testing::writeFile(bashrc, "export PATH=$HOME/bin:$PATH\n");
    std::filesystem::create_directories(config_ / "dotfiles");
    testing::writeFile(dotfile, switchedOff);
    c.plant();
    ASSERT_TRUE(c.act());
    EXPECT_FALSE(std::filesystem::is_symlink(file_));
    EXPECT_TRUE(std::filesystem::is_regular_file(file_));
    EXPECT_EQ(entry(), c.entry);
    EXPECT_EQ(testing::readFile(bashrc), "export PATH=$HOME/bin:$PATH\n");
    EXPECT_EQ(testing::readFile(dotfile), switchedOff);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(log.messages(spdlog::level::warn).size(), 1u) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(log.contains(spdlog::level::warn, std::string("Login item: replacing the ") + c.replaced + " at " +
                                                      file_ +
                                                      " with a file of its own; what it led to is left as it was"))
        << ::testing::PrintToString(log.messages());
  }
  // A link to an entry is honoured as it reads: switched off there, a launch leaves it, and the link, alone.
  std::filesystem::remove(file_);
  std::filesystem::create_symlink(dotfile, file_);
  ASSERT_TRUE(LoginItem::registerAtLaunch(kProgram));
  EXPECT_EQ(LoginItem::state(), LoginItem::State::kDisabled);
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
}

TEST_F(LoginItemTest, PathWithALineBreakIsRefused) {
  EXPECT_FALSE(LoginItem::registerAtLaunch("/tmp/x\nExec=/bin/evil"));
  EXPECT_FALSE(LoginItem::registerExecutable("/tmp/x\nExec=/bin/evil"));
  EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace lunvik

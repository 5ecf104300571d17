#include "app/LoginItem.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/linux/XdgAutostart.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

class LoginItemTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
  TempDir config_;
};

TEST_F(LoginItemTest, EveryLaunchWritesTheWholeEntryForTheRunningProgram) {
  const std::string file = config_ / "autostart/lunvik.desktop";
  EXPECT_EQ(XdgAutostart::autostartFile(), file);
  ASSERT_TRUE(LoginItem::registerExecutable("/opt/lunvik/bin/lunvik"));
  const std::string entry = testing::readFile(file);
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find("\nExec=\"/opt/lunvik/bin/lunvik\"\n"), std::string::npos);

  // A damaged or outdated entry is replaced at the next launch, and nothing else is left in the folder.
  testing::writeFile(file, "[Desktop Entry]\nExec=/old/path\n");
  ASSERT_TRUE(LoginItem::registerExecutable("/usr/bin/lunvik"));
  EXPECT_NE(testing::readFile(file).find("\nExec=\"/usr/bin/lunvik\"\n"), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(config_ / "autostart")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(LoginItemTest, ProgramPathIsQuotedAsOneArgument) {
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
    EXPECT_NE(XdgAutostart::desktopEntry(c.path).find(std::string("\n") + c.exec + "\n"), std::string::npos)
        << XdgAutostart::desktopEntry(c.path);
  }
}

TEST_F(LoginItemTest, PathWithALineBreakIsRefused) {
  EXPECT_FALSE(LoginItem::registerExecutable("/tmp/x\nExec=/bin/evil"));
  EXPECT_FALSE(std::filesystem::exists(config_ / "autostart/lunvik.desktop"));
}

}  // namespace
}  // namespace lunvik

#include "qtcore/QtSettings.h"

#include <sched.h>
#include <sys/mount.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include "common/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

// The user's store, redirected into a fresh folder.
class QtSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path()));
  }
  std::string storeFile() const { return dir_ / "Lunvik/Lunvik.conf"; }

  TempDir dir_;
};

TEST_F(QtSettingsTest, EmptyStoreReadsRegisteredDefaultsAndNeverWritesThem) {
  {
    QtSettings store;
    EXPECT_EQ(store.fileName(), storeFile());
    store.registerDefaults(settings::defaultSettings("/home/u/Documents"));
    EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 1);
    EXPECT_EQ(store.stringValue(settings::kDownloadFolder), "/home/u/Documents");
    EXPECT_EQ(store.stringValue(settings::kKeyword1Match), "test");
    EXPECT_EQ(store.stringValue(settings::kKeywordForSubfolderCreation), "1");
    EXPECT_FALSE(store.boolValue(settings::kCreateKeywordSubfolders));
    EXPECT_TRUE(store.boolValue(settings::kShowDownloadStart));
    EXPECT_TRUE(store.boolValue(settings::kShowDownloadFinished));
    EXPECT_TRUE(store.boolValue(settings::kDeleteFilesAfterDownload));
    EXPECT_TRUE(store.boolValue(settings::kFirstTimeStart));
    EXPECT_FALSE(store.contains(settings::kAutomaticDownloadMode));
    EXPECT_FALSE(store.stringValue("noSuchKey").has_value());
    EXPECT_FALSE(store.boolValue("noSuchKey"));
    store.sync();
  }
  QSettings raw(QString::fromStdString(storeFile()), QSettings::IniFormat);
  EXPECT_TRUE(raw.allKeys().isEmpty());
}

TEST_F(QtSettingsTest, StoredTextIsConvertedAndWinsOverDefaults) {
  struct Case {
    const char* stored;
    int asInt;
  };
  const Case cases[] = {{"2abc", 2}, {"abc", 0}, {"0", 0}, {"", 0}, {"2", 2}};
  QtSettings store;
  registerSettingsDefaults(store);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store.setValue(settings::kAutomaticDownloadMode, c.stored);
    EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), c.asInt);
  }
  store.setBool(settings::kFirstTimeStart, false);
  EXPECT_FALSE(store.boolValue(settings::kFirstTimeStart));
  store.setBool(settings::kShowDownloadStart, true);
  EXPECT_TRUE(store.boolValue(settings::kShowDownloadStart));
  // Registering again (the next launch) keeps what the user stored.
  registerSettingsDefaults(store);
  EXPECT_FALSE(store.boolValue(settings::kFirstTimeStart));
}

TEST_F(QtSettingsTest, DownloadFolderSurvivesInTheFileAfterSync) {
  {
    QtSettings store;
    store.setValue(settings::kDownloadFolder, "/media/dictations/Büro");
    store.setBool(settings::kFirstTimeStart, false);
    store.sync();
  }
  // A new store object made after the first has gone reads the file from disk.
  QtSettings again;
  EXPECT_EQ(again.stringValue(settings::kDownloadFolder), "/media/dictations/Büro");
  EXPECT_FALSE(again.boolValue(settings::kFirstTimeStart));
  // Qt shares a parsed file between its objects, so look at the bytes on disk too.
  const std::string onDisk = testing::readFile(storeFile());
  EXPECT_NE(onDisk.find("downloadFolder=/media/dictations/B"), std::string::npos) << onDisk;
}

TEST_F(QtSettingsTest, ThreadsReadWhileTheMainThreadWrites) {
  QtSettings store;
  registerSettingsDefaults(store);
  std::atomic<bool> stop{false};
  std::atomic<int> badReads{0};
  std::atomic<long> reads{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 6; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        const int mode = store.intValue(settings::kAutomaticDownloadMode);
        const auto folder = store.stringValue(settings::kDownloadFolder);
        if ((mode != 0 && mode != 1 && mode != 2) || !folder || folder->empty()) ++badReads;
        ++reads;
      }
      // A write of the main thread is seen by every reader at once.
      if (store.intValue(settings::kAutomaticDownloadMode) != 2) ++badReads;
    });
  }
  for (int i = 0; i < 2000; ++i) {
    store.setValue(settings::kAutomaticDownloadMode, i % 2 == 0 ? "0" : "1");
    store.setValue(settings::kDownloadFolder, i % 2 == 0 ? "/a" : "/b/c");
    if (i % 100 == 0) store.sync();
  }
  store.setValue(settings::kAutomaticDownloadMode, "2");
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(badReads, 0);
  EXPECT_GT(reads, 0);
}

// The files moved aside next to the store: name -> bytes.
std::map<std::string, std::string> movedAside(const std::string& storeFile) {
  std::map<std::string, std::string> files;
  const std::string prefix = std::filesystem::path(storeFile).filename().string() + ".corrupt-";
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(storeFile).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) files[name] = testing::readFile(entry.path().string());
  }
  return files;
}

// What Qt 6 rejects as a format error: a section header without its bracket, a line that is no key=value nor
// comment, text that is not INI at all. (Bytes that are not UTF-8 are read, not rejected.)
TEST_F(QtSettingsTest, AnUnparsableFileIsMovedAsideOnceAndTheStoreStartsFromTheDefaults) {
  const std::string cases[] = {
      "[General\nautomaticDownloadMode=2\n",
      "[General]\nautomaticDownloadMode=2\nthis line is no setting\n",
      "{\"automaticDownloadMode\": 2}\n",
      std::string("\x7f"
                  "ELF\x02\x01\x01\0\0\0\nautomaticDownloadMode=2\n",
                  36),
  };
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes);
    std::filesystem::remove_all(dir_.path() + "/Lunvik");
    std::filesystem::create_directories(dir_.path() + "/Lunvik");
    testing::writeFile(storeFile(), bytes);
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    testing::LogCapture log;
    {
      QtSettings store;
      registerSettingsDefaults(store);
      EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 1);
      // What the agent writes at its first start must not land in the user's file.
      store.setBool(settings::kFirstTimeStart, false);
      store.sync();
      EXPECT_FALSE(store.boolValue(settings::kFirstTimeStart));
    }
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));

    const auto aside = movedAside(storeFile());
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside.begin()->first;
    EXPECT_EQ(aside.begin()->second, bytes);
    const std::string stamp = name.substr(std::string("Lunvik.conf.corrupt-").size());
    EXPECT_TRUE(stamp == before.toStdString() || stamp == after.toStdString()) << name;
    QSettings raw(QString::fromStdString(storeFile()), QSettings::IniFormat);
    EXPECT_EQ(raw.status(), QSettings::NoError);
    EXPECT_EQ(raw.allKeys(), QStringList{QString::fromLatin1(settings::kFirstTimeStart)});

    const auto errors = log.messages(spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(dir_ / ("Lunvik/" + name)), std::string::npos) << errors[0];
    // The next start finds a good file and moves nothing.
    QtSettings again;
    EXPECT_FALSE(again.boolValue(settings::kFirstTimeStart));
    EXPECT_EQ(movedAside(storeFile()).size(), 1u);
  }
}

TEST_F(QtSettingsTest, AFileMovedAsideBeforeIsNeverOverwritten) {
  std::filesystem::create_directories(dir_.path() + "/Lunvik");
  // Earlier copies under every name this second and the next could give.
  const QDateTime now = QDateTime::currentDateTime();
  std::map<std::string, std::string> earlier;
  for (int second = 0; second < 3; ++second) {
    const std::string name =
        "Lunvik.conf.corrupt-" + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    earlier[name] = "earlier " + std::to_string(second);
    testing::writeFile(dir_ / ("Lunvik/" + name), earlier[name]);
  }
  testing::writeFile(storeFile(), "[General\n");
  testing::LogCapture log;
  {
    QtSettings store;
    EXPECT_FALSE(store.contains(settings::kAutomaticDownloadMode));
  }
  const auto aside = movedAside(storeFile());
  EXPECT_EQ(aside.size(), earlier.size() + 1);
  int withTheFile = 0;
  for (const auto& [name, bytes] : aside) {
    if (earlier.count(name) != 0) {
      EXPECT_EQ(bytes, earlier[name]) << name;
    } else {
      EXPECT_EQ(bytes, "[General\n") << name;
      ++withTheFile;
    }
  }
  EXPECT_EQ(withTheFile, 1);
  EXPECT_EQ(log.messages(spdlog::level::err).size(), 1u);
}

// A read-only home: the unparsable file cannot be moved, so it is neither read nor written, and this run's changes
// live in memory.
TEST_F(QtSettingsTest, AnUnparsableFileThatCannotBeMovedIsLeftAsItIs) {
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a read-only folder needs root";
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << "a mount namespace of the test's own";
  ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const std::string folder = dir_ / "Lunvik";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", 0, nullptr), 0);
  const std::string bytes = "[General]\nautomaticDownloadMode=2\nthis line is no setting\n";
  testing::writeFile(storeFile(), bytes);
  ASSERT_EQ(::mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  testing::LogCapture log;
  {
    QtSettings store;
    registerSettingsDefaults(store);
    EXPECT_EQ(store.intValue(settings::kAutomaticDownloadMode), 1);
    store.setValue(settings::kDownloadFolder, "/media/dictations");
    store.setBool(settings::kFirstTimeStart, false);
    EXPECT_EQ(store.stringValue(settings::kDownloadFolder), "/media/dictations");
    EXPECT_FALSE(store.boolValue(settings::kFirstTimeStart));
    store.sync();
  }
  EXPECT_EQ(testing::readFile(storeFile()), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  const auto errors = log.messages(spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("could not be moved aside: " + storeFile()), std::string::npos) << errors[0];
  ::umount2(folder.c_str(), MNT_DETACH);
}

// The settings file's name is the store's own: a link planted there (to the user's shell start-up file, say) is
// read as the settings it leads to, and replaced by a file of the store's own at the first write, never written
// through.
TEST_F(QtSettingsTest, WhatStandsAtTheFilesNameIsNeverWrittenThrough) {
  const std::string bashrc = dir_ / "bashrc";
  const std::string dotfile = dir_ / "dotfiles.conf";
  const std::string nowhere = dir_ / "nowhere.conf";
  struct Case {
    const char* what;
    std::string target;
    std::string before;    // what the target holds; empty: nothing there
    const char* keptMode;  // the mode read back from it, empty for none
  };
  const Case cases[] = {
      {"a link to the user's shell start-up file", bashrc, "export PATH=$HOME/bin:$PATH\n", ""},
      {"a link to the user's own settings", dotfile, "[General]\nautomaticDownloadMode=0\n", "0"},
      {"a link to nowhere", nowhere, "", ""},
  };
  std::filesystem::create_directories(dir_ / "Lunvik");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(storeFile());
    if (!c.before.empty()) testing::writeFile(c.target, c.before);
    std::filesystem::create_symlink(c.target, storeFile());
    testing::LogCapture log;
    {
      QtSettings store;
      EXPECT_EQ(store.stringValue(settings::kAutomaticDownloadMode).value_or(""), c.keptMode);
      store.setValue(settings::kDownloadFolder, "/home/u/Dictations");
      store.sync();
    }
    EXPECT_FALSE(std::filesystem::is_symlink(storeFile()));
    if (c.before.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.target));
    } else {
      EXPECT_EQ(testing::readFile(c.target), c.before);
    }
    QSettings raw(QString::fromStdString(storeFile()), QSettings::IniFormat);
    EXPECT_EQ(raw.value("downloadFolder").toString().toStdString(), "/home/u/Dictations");
    EXPECT_EQ(raw.value("automaticDownloadMode").toString().toStdString(), c.keptMode);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Settings: replacing the link at " + storeFile() +
                                                      " with a file of its own; what it led to is left as it was"))
        << ::testing::PrintToString(log.messages());
  }
}

// The store of earlier versions is read once and moved to the store's name; nothing standing at either name, a
// link to another of the user's files above all, is written through.
TEST_F(QtSettingsTest, TheEarlierStoreIsReadOnceAndMovedNeverWrittenThrough) {
  const std::string earlier = dir_ / "Lunvik/Lunvik4Mac.conf";
  const std::string dotfile = dir_ / "dotfiles.conf";
  const std::string nowhere = dir_ / "nowhere.conf";
  const std::string earlierText = "[General]\nautomaticDownloadMode=0\n";
  const std::string storeText = "[General]\nautomaticDownloadMode=2\n";
  enum class At { Nothing, File, LinkToDotfile, LinkToNowhere };
  struct Case {
    const char* what;
    At store;
    At earlierAt;
    const char* readMode;  // empty: the store starts empty
    bool moved;            // the earlier name is gone and its text is the store's
  };
  const Case cases[] = {
      {"the earlier file alone", At::Nothing, At::File, "0", true},
      {"a link at the earlier name", At::Nothing, At::LinkToDotfile, "0", true},
      {"a link to nowhere at the earlier name", At::Nothing, At::LinkToNowhere, "", false},
      {"the store's file beside the earlier one", At::File, At::File, "2", false},
      {"a link at the store's name beside the earlier file", At::LinkToDotfile, At::File, "2", false},
  };
  const auto place = [&](const std::string& path, At what, const std::string& text) {
    std::filesystem::remove(path);
    if (what == At::File) testing::writeFile(path, text);
    if (what == At::LinkToDotfile) std::filesystem::create_symlink(dotfile, path);
    if (what == At::LinkToNowhere) std::filesystem::create_symlink(nowhere, path);
  };
  std::filesystem::create_directories(dir_ / "Lunvik");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dotfile holds what the link at its name is to read.
    testing::writeFile(dotfile, c.earlierAt == At::LinkToDotfile ? earlierText : storeText);
    const std::string dotfileBefore = testing::readFile(dotfile);
    place(storeFile(), c.store, storeText);
    place(earlier, c.earlierAt, earlierText);
    testing::LogCapture log;
    {
      QtSettings store;
      EXPECT_EQ(store.fileName(), storeFile());
      EXPECT_EQ(store.stringValue(settings::kAutomaticDownloadMode).value_or(""), c.readMode);
      store.setValue(settings::kDownloadFolder, "/home/u/Dictations");
      store.sync();
    }
    EXPECT_EQ(testing::readFile(dotfile), dotfileBefore);
    EXPECT_FALSE(std::filesystem::is_symlink(storeFile()));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    if (c.moved) {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(earlier)));
      EXPECT_TRUE(log.contains(spdlog::level::info,
                               "Settings: moved the earlier settings file " + earlier + " to " + storeFile()))
          << ::testing::PrintToString(log.messages());
    } else if (c.earlierAt == At::File) {
      EXPECT_EQ(testing::readFile(earlier), earlierText);
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(earlier));
      EXPECT_TRUE(log.contains(spdlog::level::warn, "Settings: cannot read the earlier settings file " + earlier +
                                                        "; left as it is, starting from " + storeFile()))
          << ::testing::PrintToString(log.messages());
    }
    QSettings raw(QString::fromStdString(storeFile()), QSettings::IniFormat);
    EXPECT_EQ(raw.value("downloadFolder").toString().toStdString(), "/home/u/Dictations");
    EXPECT_EQ(raw.value("automaticDownloadMode").toString().toStdString(), c.readMode);
    if (c.moved) {
      // Read once: a later start finds the store alone, and a new earlier file is not taken over it.
      testing::writeFile(earlier, "[General]\nautomaticDownloadMode=1\n");
      QtSettings again;
      EXPECT_EQ(again.stringValue(settings::kAutomaticDownloadMode).value_or(""), c.readMode);
    }
    std::filesystem::remove(earlier);
  }
}

TEST(DocumentsFolder, IsAbsoluteWithoutTrailingSeparator) {
  TempDir home;
  const std::string config = home / "config";
  std::filesystem::create_directories(config);
  testing::writeFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/My Docs/\"\n");
  const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const std::string folder = documentsFolder();
  setenv("HOME", oldHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(folder, home / "My Docs");
}

}  // namespace
}  // namespace lunvik

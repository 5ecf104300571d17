/*
 * Checks the settings store against a real file in a temporary folder, and the lookup of the
 * documents folder against a redirected home. The fixture points Qt's user scope at that folder
 * before the test body makes its first store, so the store objects of one test meet in one file.
 * Values are written through one object and read back through it, through a later one or from the
 * bytes on disk. The thread test shares one store between six readers and the writing main thread.
 */
#include "app/core/QtSettings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>

#include "common/SettingsKeys.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

// The user's store, redirected into a fresh folder.
class QtSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setPath is process-wide and has no effect on QSettings objects that already exist, so it
    // must run before a test makes its store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path()));
  }
  std::string storeFile() const { return dir_ / "Lunvik/Lunvik4Mac.conf"; }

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
    EXPECT_EQ(store.stringValue(settings::kKeywordForSubfolderCreation), "Work type (Keyword2)");
    EXPECT_FALSE(store.boolValue(settings::kCreateKeywordSubfolders));
    EXPECT_TRUE(store.boolValue(settings::kShowDownloadStart));
    EXPECT_TRUE(store.boolValue(settings::kShowDownloadFinished));
    EXPECT_TRUE(store.boolValue(settings::kDeleteFilesAfterDownload));
    EXPECT_TRUE(store.boolValue(settings::kFirstTimeStart));
    // A default answers reads without counting as stored: the key read as 1 above is still not
    // contained.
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
  // Leading digits count and the rest is dropped, so "2abc" gives 2; text without any gives 0. As
  // defaultSettings gives 1 for this key, the 0 for "" shows that stored empty text still hides
  // the default.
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
  // The search stops at "B" because how ü is written to the file, escaped or as UTF-8, depends on
  // the Qt version.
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
      // A write of the main thread is seen by a reader's own store object.
      if (store.intValue(settings::kAutomaticDownloadMode) != 2) ++badReads;
    });
  }
  for (int i = 0; i < 2000; ++i) {
    store.setValue(settings::kAutomaticDownloadMode, i % 2 == 0 ? "0" : "1");
    store.setValue(settings::kDownloadFolder, i % 2 == 0 ? "/a" : "/b/c");
    if (i % 100 == 0) store.sync();
  }
  // Must come before stop: the loop's last round, i = 1999, stored "1", so a reader that left its
  // loop before this write could read 1 and count a bad read.
  store.setValue(settings::kAutomaticDownloadMode, "2");
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(badReads, 0);
  // Without this the test would also pass if no reader got a round in before stop.
  EXPECT_GT(reads, 0);
}

TEST(DocumentsFolder, IsAbsoluteWithoutTrailingSeparator) {
  TempDir home;
  const std::string config = home / "config";
  std::filesystem::create_directories(config);
  testing::writeFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/My Docs/\"\n");
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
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

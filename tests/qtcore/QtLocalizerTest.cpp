#include "qtcore/QtLocalizer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

namespace lunvik {
namespace {

// Every key the program looks up, with the placeholders its text must hold.
struct KeyCase {
  const char* key;
  int placeholders;
};
constexpr KeyCase kKeys[] = {
    {"DOWNLOAD_STARTED_TITLE", 0},
    {"DOWNLOAD_STARTED_WITH_DEVICE_@", 1},
    {"WARNING_WRITE_PROTECTION_ON", 0},
    {"DOWNLOAD_FINISHED_TITLE", 0},
    {"DOWNLOAD_FINISHED_@d_@d_@d_@d_@d", 5},
    {"DOWNLOAD_ERROR_TITLE", 0},
    {"DOWNLOAD_ERRORS_MORE_@d", 1},
    {"ACTION_OPEN_FOLDER", 0},
    {"DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS", 0},
    {"DOWNLOAD_ERROR_COPY_ERROR_@", 1},
    {"DOWNLOAD_ERROR_FOLDER_UNREADABLE_@", 1},
    {"DOWNLOAD_FINISHED_UNREADABLE_@d", 1},
    {"PROGRESS_FILES_@d_@d_BYTES_@_@", 4},
    {"DOWNLOAD_ERROR_NOT_DELETED_@", 1},
    {"DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@", 1},
    {"DOWNLOAD_CAUSE_DISK_FULL", 0},
    {"DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER", 0},
    {"DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER", 0},
    {"DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER", 0},
    {"DOWNLOAD_CAUSE_READ_ONLY_RECORDER", 0},
    {"DOWNLOAD_CAUSE_RECORDER_REMOVED", 0},
    {"DOWNLOAD_CAUSE_NAME_NOT_ALLOWED", 0},
    {"DOWNLOAD_CAUSE_NAMES_TAKEN", 0},
    {"DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE", 0},
    {"DOWNLOAD_CAUSE_EOL_NOT_WRITTEN", 0},
    {"DOWNLOAD_CAUSE_CHANGED_MEANWHILE", 0},
    {"DOWNLOAD_CAUSE_OTHER_@", 1},
};

TEST(QtLocalizer, EveryKeyHasAnEnglishTextWithItsPlaceholders) {
  QtLocalizer localizer;
  ASSERT_TRUE(localizer.loaded());
  for (const auto& c : kKeys) {
    SCOPED_TRACE(c.key);
    const std::string text = localizer.text(c.key);
    EXPECT_NE(text, c.key);
    EXPECT_FALSE(text.empty());
    // Each of %1..%n exactly once, and nothing beyond.
    for (int i = 1; i <= 9; ++i) {
      const auto count = QString::fromStdString(text).count(QStringLiteral("%%1").arg(i));
      EXPECT_EQ(count, i <= c.placeholders ? 1 : 0) << "%" << i;
    }
  }
}

TEST(QtLocalizer, SummaryTakesFiveSixtyFourBitCountsInOrder) {
  QtLocalizer localizer;
  const std::string text =
      fillPlaceholders(localizer.text("DOWNLOAD_FINISHED_@d_@d_@d_@d_@d"), {"3", "1", "0", "2", "9223372036854775807"});
  EXPECT_EQ(text, "3 new, 1 already there, 0 failed, 2 renamed, 9223372036854775807 skipped");
}

TEST(QtLocalizer, KeyWithoutTextShowsTheKey) {
  QtLocalizer localizer;
  EXPECT_EQ(localizer.text("NO_SUCH_KEY_@"), "NO_SUCH_KEY_@");
  QtLocalizer empty(QStringLiteral("/nonexistent/lunvik_xx.qm"));
  EXPECT_FALSE(empty.loaded());
  EXPECT_EQ(empty.text("DOWNLOAD_ERROR_TITLE"), "DOWNLOAD_ERROR_TITLE");
}

}  // namespace
}  // namespace lunvik

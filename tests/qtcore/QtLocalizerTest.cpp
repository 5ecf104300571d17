#include "qtcore/QtLocalizer.h"

#include <map>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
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
    {"DOWNLOAD_ERROR_DOWNLOAD_DISK_REMOVED", 0},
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
    {"DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE", 0},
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

const QString kTestFolder = QStringLiteral(LUNVIK_TEST_TRANSLATIONS);
constexpr const char* kSummaryKey = "DOWNLOAD_FINISHED_@d_@d_@d_@d_@d";
constexpr const char* kGermanSummary = "%1 neu, %2 schon vorhanden, %3 fehlgeschlagen, %4 umbenannt, %5 übersprungen";

// The test folder's German has the summary only: every other text must come in English, never as its key.
TEST(QtLocalizer, ALanguageShowsItsTextsWithEnglishForThoseItLacks) {
  const QtLocalizer german(QLocale(QStringLiteral("de_DE")), kTestFolder);
  EXPECT_EQ(german.language(), QStringLiteral("de"));
  EXPECT_EQ(german.text(kSummaryKey), kGermanSummary);
  EXPECT_EQ(german.text("DOWNLOAD_ERROR_TITLE"), "Download error");

  const QtLocalizer untranslated(QLocale(QStringLiteral("pt_BR")), kTestFolder);
  EXPECT_EQ(untranslated.language(), QStringLiteral("en"));
  EXPECT_EQ(untranslated.text(kSummaryKey), "%1 new, %2 already there, %3 failed, %4 renamed, %5 skipped");
}

// Run only as the child of the test below, in the environment it was given.
TEST(QtLocalizer, DISABLED_ChildShowsTheSummaryOfItsLocale) {
  const QtLocalizer localizer(QLocale::system(), kTestFolder);
  EXPECT_EQ(localizer.text(kSummaryKey), qEnvironmentVariable("LUNVIK_EXPECTED_SUMMARY").toStdString());
}

// The locale is read once per process, so each environment gets a process of its own.
TEST(QtLocalizer, TheLanguageFollowsTheDesktopsLocale) {
  const char* english = "%1 new, %2 already there, %3 failed, %4 renamed, %5 skipped";
  struct Case {
    std::map<QString, QString> env;
    const char* summary;
  };
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, kGermanSummary},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, kGermanSummary},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de"}}, kGermanSummary},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, english},
      {{{"LANG", "pt_BR.UTF-8"}}, english},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(name));
    QString described;
    for (const auto& [name, value] : c.env) {
      env.insert(name, value);
      described += name + QLatin1Char('=') + value + QLatin1Char(' ');
    }
    SCOPED_TRACE(described.toStdString());
    env.insert(QStringLiteral("LUNVIK_EXPECTED_SUMMARY"), QString::fromUtf8(c.summary));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=QtLocalizer.DISABLED_ChildShowsTheSummaryOfItsLocale")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    // A filter that matches nothing passes too.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace lunvik

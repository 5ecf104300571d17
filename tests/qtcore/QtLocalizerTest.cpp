/*
 * Checks the texts the localizer hands out: that the listed keys have English text with the right
 * markers, that counts pick the right plural form, and that a missing text falls back to English
 * or, failing that, to the key itself. The test of the desktop's locale starts this same program
 * again with a changed environment, where a normally disabled test does the comparison with an
 * expected text passed in an environment variable.
 */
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
  // The highest marker number the text uses: 2 asks for %1 and %2 once each and for none of %3 to
  // %9.
  int placeholders;
};
constexpr KeyCase kKeys[] = {
    {"DOWNLOAD_STARTED_TITLE", 0},
    {"DOWNLOAD_STARTED_WITH_DEVICE_@", 1},
    {"WARNING_WRITE_PROTECTION_ON", 0},
    {"DOWNLOAD_FINISHED_TITLE", 0},
    {"DOWNLOAD_FINISHED_@d_@d_@d_@d_@d", 5},
    {"DOWNLOAD_FINISHED_NEW_@d", 1},
    {"DOWNLOAD_FINISHED_DUPLICATES_@d", 1},
    {"DOWNLOAD_FINISHED_FAILED_@d", 1},
    {"DOWNLOAD_FINISHED_RENAMED_@d", 1},
    {"DOWNLOAD_FINISHED_SKIPPED_@d", 1},
    {"TOOLTIP_DOWNLOADING_@d_@d", 2},
    {"TOOLTIP_LAST_DOWNLOAD_@_@d_@d", 3},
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
    // A failed lookup returns the key itself, so a text equal to its key means the translation is
    // missing.
    EXPECT_NE(text, c.key);
    EXPECT_FALSE(text.empty());
    // Each of %1..%n exactly once, and nothing beyond.
    for (int i = 1; i <= 9; ++i) {
      // The first percent sign stays literal and arg replaces the %1 after it, so i = 3 searches
      // for "%3".
      const auto count = QString::fromStdString(text).count(QStringLiteral("%%1").arg(i));
      EXPECT_EQ(count, i <= c.placeholders ? 1 : 0) << "%" << i;
    }
  }
}

// Each count takes the form its language gives it; French counts 0 and 1 alike.
TEST(QtLocalizer, CountsTakeTheirLanguagesPluralForms) {
  struct Case {
    const char* locale;
    const char* key;
    std::int64_t count;
    const char* text;
  };
  // Where two numbers are shown, the count picks the form for the second: 1 gives "file" while
  // both markers stay in place. The largest 64-bit count must still choose the plural; cut to 32
  // bits it would turn into -1.
  const Case cases[] = {
      {"en_US", "DOWNLOAD_FINISHED_NEW_@d", 1, "1 new"},
      {"en_US", "DOWNLOAD_FINISHED_UNREADABLE_@d", 1, "; 1 unreadable folder"},
      {"en_US", "DOWNLOAD_FINISHED_UNREADABLE_@d", 2, "; 2 unreadable folders"},
      {"en_US", "TOOLTIP_DOWNLOADING_@d_@d", 1, "Downloading: %1 of %2 file"},
      {"en_US", "TOOLTIP_DOWNLOADING_@d_@d", 9'223'372'036'854'775'807, "Downloading: %1 of %2 files"},
      {"fr_FR", "DOWNLOAD_FINISHED_NEW_@d", 0, "0 nouveau"},
      {"fr_FR", "DOWNLOAD_FINISHED_NEW_@d", 1, "1 nouveau"},
      {"fr_FR", "DOWNLOAD_FINISHED_NEW_@d", 2, "2 nouveaux"},
      {"fr_FR", "DOWNLOAD_ERRORS_MORE_@d", 1, "et 1 autre"},
      {"de_DE", "PROGRESS_FILES_@d_@d_BYTES_@_@", 1, "%1 von %2 Datei · %3 von %4 MB"},
      {"de_DE", "PROGRESS_FILES_@d_@d_BYTES_@_@", 0, "%1 von %2 Dateien · %3 von %4 MB"},
      {"es_ES", "DOWNLOAD_FINISHED_FAILED_@d", 1, "1 fallido"},
      {"es_ES", "DOWNLOAD_FINISHED_FAILED_@d", 3, "3 fallidos"},
      {"it_IT", "DOWNLOAD_FINISHED_RENAMED_@d", 1, "1 rinominato"},
      {"it_IT", "DOWNLOAD_FINISHED_RENAMED_@d", 2, "2 rinominati"},
      {"nl_NL", "DOWNLOAD_FINISHED_UNREADABLE_@d", 1, "; 1 onleesbare map"},
      {"nl_NL", "DOWNLOAD_FINISHED_UNREADABLE_@d", 5, "; 5 onleesbare mappen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.key + " " + std::to_string(c.count));
    const QtLocalizer localizer{QLocale(QString::fromLatin1(c.locale))};
    // rfind with position 0 is a prefix test. Keys it matches go through countText, whose result
    // has the number filled in, as in "1 new"; the rest go through countedText, which picks the
    // form and leaves the markers unfilled, as in "%1 of %2 file".
    const std::string text =
        std::string(c.key).rfind("DOWNLOAD_FINISHED_", 0) == 0 || std::string(c.key).rfind("DOWNLOAD_ERRORS", 0) == 0
            ? countText(localizer, c.key, c.count)
            : localizer.countedText(c.key, c.count);
    EXPECT_EQ(text, c.text);
  }
  // The summary only joins its parts.
  EXPECT_EQ(QtLocalizer().text("DOWNLOAD_FINISHED_@d_@d_@d_@d_@d"), "%1, %2, %3, %4, %5");
}

TEST(QtLocalizer, KeyWithoutTextShowsTheKey) {
  QtLocalizer localizer;
  EXPECT_EQ(localizer.text("NO_SUCH_KEY_@"), "NO_SUCH_KEY_@");
  // A translation file that cannot be loaded still leaves a usable object: loaded() is false and
  // lookups return their keys.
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
  // language() names the language in use, not the one asked for, so a locale without a translation
  // here reports "en".
  EXPECT_EQ(untranslated.language(), QStringLiteral("en"));
  EXPECT_EQ(untranslated.text(kSummaryKey), "%1, %2, %3, %4, %5");
}

// Run only as the child of the test below, in the environment it was given.
TEST(QtLocalizer, DISABLED_ChildShowsTheSummaryOfItsLocale) {
  const QtLocalizer localizer(QLocale::system(), kTestFolder);
  EXPECT_EQ(localizer.text(kSummaryKey), qEnvironmentVariable("LUNVIK_EXPECTED_SUMMARY").toStdString());
}

// The locale is read once per process, so each environment gets a process of its own.
TEST(QtLocalizer, TheLanguageFollowsTheDesktopsLocale) {
  const char* english = "%1, %2, %3, %4, %5";
  struct Case {
    std::map<QString, QString> env;
    const char* summary;
  };
  // The middle cases pin the precedence: LC_MESSAGES and LANGUAGE each override LANG, and LC_ALL=C
  // overrides a German LANG and gives English. The last one is a locale the test folder has no
  // texts for.
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, kGermanSummary},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, kGermanSummary},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de"}}, kGermanSummary},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, english},
      {{{"LANG", "pt_BR.UTF-8"}}, english},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Values inherited from the calling shell must go first: a leftover LC_ALL would override the
    // LANG of a case and change the result.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(name));
    QString described;
    for (const auto& [name, value] : c.env) {
      env.insert(name, value);
      described += name + QLatin1Char('=') + value + QLatin1Char(' ');
    }
    SCOPED_TRACE(described.toStdString());
    // The German summary holds a non-ASCII letter, so it is decoded as UTF-8 here, matching the
    // UTF-8 that toStdString gives in the child.
    env.insert(QStringLiteral("LUNVIK_EXPECTED_SUMMARY"), QString::fromUtf8(c.summary));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test binary, narrowed to one test; without the first flag GoogleTest
    // would skip it because of its DISABLED_ prefix.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=QtLocalizer.DISABLED_ChildShowsTheSummaryOfItsLocale")});
    // -1 waits without a time limit; the result is false when the child could not be started, and
    // the checks of its output are then not reached.
    ASSERT_TRUE(child.waitForFinished(-1));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    // A filter that matches nothing passes too.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace lunvik

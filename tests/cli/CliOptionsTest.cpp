/*
 * Runs the command line handling of lunvik-download in process, without starting the program.
 * Argument lists go through parseArguments, with English texts bound so that messages can be
 * compared, and come back as an action with an error line or a set of options. Tables of cases
 * cover accepted and refused command lines. Other tests hand the options on to applyOverrides and
 * jobOptions over in-memory settings, an overlay reading through to a store, to show which choices
 * reach the overlay, which go to the job, and that the store stays as it was.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "qtcore/QtLocalizer.h"

namespace lunvik {
namespace {

// Stands for --subfolders none, apart from 0 to 3, which pick a keyword, and from an empty
// optional, which leaves the choice to the settings.
constexpr std::int32_t kNone = CliOptions::kNoSubfolders;

using Action = ParsedArguments::Action;

// The texts as an English desktop reads them, whatever the locale the tests run in.
const QtLocalizer& english() {
  static const QtLocalizer localizer(QLocale(QLocale::English));
  return localizer;
}

ParsedArguments parseArguments(const std::vector<std::string>& args) { return lunvik::parseArguments(args, english()); }

// One accepted command line and what it parses to. An empty optional means that the option was not
// given, which differs from an empty value: --keyword "" must yield an empty string. Rows are
// filled in member order, and the last two members default to false so that a row may leave them
// out.
struct RunCase {
  std::vector<std::string> args;
  std::vector<std::string> sources;
  std::optional<std::string> downloadFolder;
  std::optional<std::int32_t> mode;
  std::optional<std::string> keyword;
  // Zero-based, while the command line counts from one: --subfolders 1 gives 0 and --subfolders 4
  // gives 3.
  std::optional<std::int32_t> subfolders;
  bool deleteOriginals;
  bool json;
  bool quiet;
  bool dryRun = false;
  bool eject = false;
};

// A value option takes the next argument whatever it looks like, so --keyword --delete a looks for
// the text --delete and deletes nothing. A repeated option keeps its last value, here eol over
// all. After -- the arguments are sources even with leading dashes, and a lone - is a source too.
TEST(CliOptionsTest, ParsesRunsWithTheirOptions) {
  const RunCase cases[] = {
      {{"/media/rec"}, {"/media/rec"}, {}, {}, {}, {}, false, false, false},
      {{"--to", "/d", "a", "b"}, {"a", "b"}, "/d", {}, {}, {}, false, false, false},
      {{"a", "--to=/d e"}, {"a"}, "/d e", {}, {}, {}, false, false, false},
      {{"--mode", "all", "a"}, {"a"}, {}, 0, {}, {}, false, false, false},
      {{"--mode=eol", "a"}, {"a"}, {}, 1, {}, {}, false, false, false},
      {{"--mode", "keyword", "--keyword", "", "a"}, {"a"}, {}, 2, "", {}, false, false, false},
      {{"--keyword", "--delete", "a"}, {"a"}, {}, {}, "--delete", {}, false, false, false},
      {{"--subfolders", "1", "a"}, {"a"}, {}, {}, {}, 0, false, false, false},
      {{"--subfolders", "4", "a"}, {"a"}, {}, {}, {}, 3, false, false, false},
      {{"--subfolders=none", "a"}, {"a"}, {}, {}, {}, kNone, false, false, false},
      {{"--delete", "--json", "--quiet", "a"}, {"a"}, {}, {}, {}, {}, true, true, true},
      {{"--mode", "all", "--mode", "eol", "a"}, {"a"}, {}, 1, {}, {}, false, false, false},
      {{"--", "--delete", "-"}, {"--delete", "-"}, {}, {}, {}, {}, false, false, false},
      {{"-", "--json"}, {"-"}, {}, {}, {}, {}, false, true, false},
      {{"-n", "a"}, {"a"}, {}, {}, {}, {}, false, false, false, true},
      {{"--dry-run", "--delete", "a"}, {"a"}, {}, {}, {}, {}, true, false, false, true},
      {{"--eject", "--delete", "a", "b"}, {"a", "b"}, {}, {}, {}, {}, true, false, false, false, true},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedArguments parsed = parseArguments(c.args);
    // The options are compared only for a command line that parsed; the error text tells why one
    // did not.
    ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
    EXPECT_EQ(parsed.options.sources, c.sources);
    EXPECT_EQ(parsed.options.downloadFolder, c.downloadFolder);
    EXPECT_EQ(parsed.options.downloadMode, c.mode);
    EXPECT_EQ(parsed.options.keyword, c.keyword);
    EXPECT_EQ(parsed.options.subfolderMode, c.subfolders);
    EXPECT_EQ(parsed.options.deleteOriginals, c.deleteOriginals);
    EXPECT_EQ(parsed.options.json, c.json);
    EXPECT_EQ(parsed.options.quiet, c.quiet);
    EXPECT_EQ(parsed.options.dryRun, c.dryRun);
    EXPECT_EQ(parsed.options.eject, c.eject);
  }
}

// Each row pairs a command line with a fragment its message must hold, often the offending
// argument in quotes. An unknown option is refused even when --help follows it, and 12 is refused
// although it begins with a valid digit. --since and --limit are refused without --history.
TEST(CliOptionsTest, RejectsBadUsageWithOneLine) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no SOURCE"},
      {{"--json"}, "no SOURCE"},
      {{"--bogus", "a"}, "'--bogus'"},
      {{"-x", "a"}, "'-x'"},
      {{"--mode", "fast", "a"}, "'fast'"},
      {{"--mode", "EOL", "a"}, "'EOL'"},
      {{"a", "--mode"}, "needs a value"},
      {{"a", "--to"}, "needs a value"},
      {{"--to", "", "a"}, "--to"},
      {{"--subfolders", "0", "a"}, "'0'"},
      {{"--subfolders", "5", "a"}, "'5'"},
      {{"--subfolders", "12", "a"}, "'12'"},
      {{"--json=yes", "a"}, "takes no value"},
      {{"--bogus", "--help"}, "'--bogus'"},
      {{"--history", "a"}, "takes no SOURCE"},
      {{"--since", "2026-01-01", "a"}, "--since"},
      {{"--limit", "5", "a"}, "--limit"},
      {{"--history", "--limit", "0"}, "'0'"},
      {{"--history", "--limit", "-3"}, "'-3'"},
      {{"--history", "--limit", "x"}, "'x'"},
      {{"--history", "--since", "yesterday"}, "'yesterday'"},
      {{"--history", "--since", "2026-02-30"}, "'2026-02-30'"},
      {{"--history", "--since", "2026-1-5"}, "'2026-1-5'"},
      {{"--history", "--since", "2026-01-05 25:00"}, "'2026-01-05 25:00'"},
      {{"--once=1", "a"}, "takes no value"},
      // Both promise to change nothing.
      {{"--eject", "-n", "a"}, "--eject cannot be used with --dry-run"},
      {{"--list", "--eject", "a"}, "--eject cannot be used with --list"},
      {{"--eject=now", "a"}, "takes no value"},
  };
  for (const auto& [args, fragment] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ParsedArguments parsed = parseArguments(args);
    ASSERT_EQ(parsed.action, Action::UsageError);
    EXPECT_NE(parsed.error.find(fragment), std::string::npos) << parsed.error;
    // The program prints the message behind its own name on one line, so the text itself carries
    // no line break.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

TEST(CliOptionsTest, HistoryNeedsNoSourceAndTakesItsFilters) {
  const ParsedArguments parsed = parseArguments({"--history", "--json", "--since", "2026-03-01T10:30Z", "--limit=7"});
  ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
  EXPECT_TRUE(parsed.options.history);
  EXPECT_TRUE(parsed.options.json);
  // 10:30 UTC on 1 March 2026: midnight is 1772323200, and 10 hours 30 minutes add 37800.
  EXPECT_EQ(parsed.options.sinceUnix, 1772361000);
  EXPECT_EQ(parsed.options.limit, 7);
  EXPECT_EQ(parseHistoryDate("2026-03-01T10:30:15Z"), 1772361015);
  // Without a zone, the local one: a day begins at its local midnight.
  ASSERT_TRUE(parseHistoryDate("2026-03-01"));
  // Both are checked to hold a date first, because two empty results would compare equal below.
  ASSERT_TRUE(parseHistoryDate("2026-03-01 00:00"));
  EXPECT_EQ(parseHistoryDate("2026-03-01"), parseHistoryDate("2026-03-01 00:00"));
  const ParsedArguments once = parseArguments({"--once", "rec"});
  ASSERT_EQ(once.action, Action::Run);
  EXPECT_TRUE(once.options.once);
  // This overlay has no store behind it, so it holds just what applyOverrides wrote.
  MemorySettings overlay;
  applyOverrides(once.options, overlay);
  EXPECT_TRUE(overlay.boolValue(settings::kDownloadEachDictationOnce));
  MemorySettings without;
  applyOverrides(parseArguments({"rec"}).options, without);
  // A key missing from the overlay lets a lookup fall through to the store behind it; writing
  // false here instead would override a stored true.
  EXPECT_FALSE(without.contains(settings::kDownloadEachDictationOnce)) << "the stored setting holds";
  EXPECT_FALSE(without.contains(settings::kVerifyCopiesBeforeDeleting)) << "the stored setting holds";
  const ParsedArguments unverified = parseArguments({"--delete", "--no-verify", "rec"});
  ASSERT_EQ(unverified.action, Action::Run);
  MemorySettings noVerify;
  applyOverrides(unverified.options, noVerify);
  EXPECT_FALSE(noVerify.boolValue(settings::kVerifyCopiesBeforeDeleting));
}

TEST(CliOptionsTest, HelpAndVersionNeedNoSource) {
  EXPECT_EQ(parseArguments({"--help"}).action, Action::Help);
  // A SOURCE beside -h does not turn the call into a run, and with --version before it --help is
  // still the action.
  EXPECT_EQ(parseArguments({"-h", "a"}).action, Action::Help);
  EXPECT_EQ(parseArguments({"--version"}).action, Action::Version);
  EXPECT_EQ(parseArguments({"--version", "--help"}).action, Action::Help);
}

TEST(CliOptionsTest, UsageListsEveryOption) {
  const std::string usage = usageText(english());
  for (const char* option : {"--to DIR", "--mode MODE", "all, eol or keyword", "--keyword TEXT", "--delete",
                             "--subfolders N", "--json", "--quiet", "-n, --dry-run", "--eject", "-h, --help",
                             "--version", R"("error":"REASON")", "--once", "--no-verify", "--history", "--since DATE",
                             "--limit N", "lunvik-download --history [--json] [--since DATE] [--limit N]"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Searching backwards from position 0 can match at the start of the text only, so this is a
  // starts-with test.
  EXPECT_EQ(usage.rfind("Usage: lunvik-download [OPTIONS] SOURCE...\n", 0), 0u);
}

TEST(CliOptionsTest, OverridesStayInTheOverlay) {
  MemorySettings store;
  store.registerDefaults(settings::defaultSettings("/home/u/Documents"));
  // Stored as true so that the false expected below has to come from the overlay: a run without
  // --delete must override a stored wish to delete.
  store.setValue(settings::kDeleteFilesAfterDownload, "1");
  store.setValue(settings::kCreateKeywordSubfolders, "1");
  const SettingsTable storedBefore = {{settings::kDeleteFilesAfterDownload, "1"},
                                      {settings::kCreateKeywordSubfolders, "1"}};

  for (std::int32_t subfolders : {0, 1, 2, 3, kNone}) {
    SCOPED_TRACE(subfolders);
    CliOptions options;
    options.downloadFolder = "/tmp/out";
    options.downloadMode = 2;
    options.keyword = "Smith";
    options.subfolderMode = subfolders;
    MemorySettings overlay(&store);
    applyOverrides(options, overlay);

    EXPECT_EQ(overlay.stringValue(settings::kDownloadFolder), "/tmp/out");
    EXPECT_EQ(overlay.intValue(settings::kAutomaticDownloadMode), 2);
    EXPECT_EQ(overlay.stringValue(settings::kKeyword1Match), "Smith");
    EXPECT_FALSE(overlay.boolValue(settings::kDeleteFilesAfterDownload));
    // The subfolder choice goes to the job, never into a setting.
    const auto job = jobOptions(options, overlay);
    ASSERT_TRUE(job.has_value());
    // A keyword index passes through unchanged, and kNone becomes an empty value, so that no
    // subfolder is made even though the stored setting asks for them.
    EXPECT_EQ(job->subfolderKeyword, subfolders == kNone ? std::nullopt : std::optional<std::int32_t>(subfolders));
    EXPECT_FALSE(overlay.contains(settings::kKeywordForSubfolderCreation));
    EXPECT_TRUE(overlay.boolValue(settings::kCreateKeywordSubfolders)) << "the stored setting, untouched";
  }
  for (const auto& [key, value] : storedBefore) EXPECT_EQ(store.storedValue(key), value) << key;
  EXPECT_FALSE(store.contains(settings::kDownloadFolder));
  EXPECT_FALSE(store.contains(settings::kKeywordForSubfolderCreation));
}

// With just --delete given, the other settings are answered from behind the overlay: the mode from
// the stored value, the download folder and the keyword from the registered defaults.
TEST(CliOptionsTest, OptionsLeftOutReadThroughToTheStore) {
  MemorySettings store;
  store.registerDefaults(settings::defaultSettings("/home/u/Documents"));
  store.setValue(settings::kAutomaticDownloadMode, "0");
  store.setValue(settings::kCreateKeywordSubfolders, "1");
  MemorySettings overlay(&store);
  const CliOptions options = parseArguments({"--delete", "a"}).options;
  applyOverrides(options, overlay);

  EXPECT_EQ(overlay.intValue(settings::kAutomaticDownloadMode), 0);
  EXPECT_EQ(overlay.stringValue(settings::kDownloadFolder), "/home/u/Documents");
  EXPECT_EQ(overlay.stringValue(settings::kKeyword1Match), "test");
  EXPECT_TRUE(overlay.boolValue(settings::kDeleteFilesAfterDownload));
  // Counted from zero, so 1 is Keyword2. Default options stand in for an empty result, which must
  // not be dereferenced.
  EXPECT_EQ(jobOptions(options, overlay).value_or(DownloadOptions{}).subfolderKeyword, 1);  // the registered Keyword2
}

}  // namespace
}  // namespace lunvik

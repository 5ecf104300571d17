/*
 * Turns the program's arguments into a CliOptions and an action, then carries those options into
 * one run. parseArguments reads everything first and checks combinations only once all of it is
 * known, stopping at the first usage error. For a download, applyOverrides must write to the
 * settings overlay before jobOptions reads that overlay, because jobOptions builds the job from it
 * and adds only what has no setting. Options left out stay empty optionals, which is how a stored
 * setting is told apart from a choice made for this run.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "common/ILocalizer.h"
#include "common/ISettings.h"
#include "common/Log.h"
#include "common/SettingsKeys.h"

namespace lunvik {

namespace {

// The numbers are the ones applyOverrides later stores as text, so "eol" ends up as the setting
// "1".
std::optional<std::int32_t> parseMode(std::string_view text) {
  if (text == "all") return 0;
  if (text == "eol") return 1;
  if (text == "keyword") return 2;
  return std::nullopt;
}

std::optional<std::int32_t> parseSubfolders(std::string_view text) {
  if (text == "none") return CliOptions::kNoSubfolders;
  // The user counts keywords from 1 and the job from 0: "1" gives 0 and "4" gives 3. A longer text
  // such as "12" is refused by the size check.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') return text[0] - '1';
  return std::nullopt;
}

std::optional<std::int64_t> parseLimit(const std::string& text) {
  // Eighteen digits always fit in 64 bits, so stoll below cannot throw for range, and the digit
  // check rules out signs, spaces and trailing text.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::int64_t limit = std::stoll(text);
  if (limit <= 0) return std::nullopt;
  return limit;
}

}  // namespace

std::optional<std::int64_t> parseHistoryDate(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char separator = 0;
  int used = 0;
  std::tm parts{};
  bool utc = false;
  // %n stores how many characters were read and does not count in sscanf's result, hence 3 fields.
  // Requiring 10 characters refuses unpadded dates: "2021-3-5" reads three numbers but uses only
  // 8. It also makes the substr(10) below valid.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10) return std::nullopt;
  std::string rest = text.substr(10);
  if (!rest.empty()) {
    int timeUsed = 0;
    // The separator and HH:MM make 6 characters, so "T9:05" with its 5 is refused. %c does not
    // skip blanks, which lets a space be the separator.
    if (std::sscanf(rest.c_str(), "%c%2d:%2d%n", &separator, &hour, &minute, &timeUsed) != 3 || timeUsed != 6 ||
        (separator != ' ' && separator != 'T')) {
      return std::nullopt;
    }
    rest = rest.substr(6);
    if (!rest.empty() && rest[0] == ':') {
      int secondsUsed = 0;
      if (std::sscanf(rest.c_str(), ":%2d%n", &second, &secondsUsed) != 1 || secondsUsed != 3) return std::nullopt;
      rest = rest.substr(3);
    }
    // Reached only after a time has been read, so a date alone cannot carry a Z.
    if (rest == "Z") {
      utc = true;
      rest.clear();
    }
    if (!rest.empty()) return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date.
  parts.tm_isdst = -1;
  // Both calls normalise parts in place, and the check below depends on that: 2021-02-30 turns
  // into 2 March, so the day no longer matches.
  const std::time_t time = utc ? ::timegm(&parts) : std::mktime(&parts);
  // A day the month does not have (2021-02-30) comes back as another.
  if (time == static_cast<std::time_t>(-1) || parts.tm_mday != day || parts.tm_mon != month - 1) return std::nullopt;
  return static_cast<std::int64_t>(time);
}

ParsedArguments parseArguments(const std::vector<std::string>& args, const ILocalizer& localizer) {
  ParsedArguments parsed;
  CliOptions& options = parsed.options;
  bool help = false;
  bool version = false;
  // Each use returns at once with a copy of parsed, so the arguments after the first error are
  // never looked at.
  auto fail = [&parsed, &localizer](const char* key, std::string_view value = {}) {
    parsed.action = ParsedArguments::Action::UsageError;
    parsed.error = fillPlaceholders(localizer.text(key), {value});
    return parsed;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Everything after "--" is a source, which is the way to name a folder that begins with a
      // dash.
      options.sources.insert(options.sources.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // A lone "-" and an empty argument count as sources too.
    if (arg.size() < 2 || arg[0] != '-') {
      options.sources.push_back(arg);
      continue;
    }

    // Listing reads headers only, so the options of a download do not apply to it.
    if (arg == "--list") {
      options.list = true;
      continue;
    }
    if (arg == "--history") {
      options.history = true;
      continue;
    }

    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only long options are split, and at the first "=", so "--to=/a=b" gives the folder "/a=b".
    // "-n=1" stays whole and ends as an unknown option.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }

    const bool takesValue = name == "--to" || name == "--mode" || name == "--keyword" || name == "--subfolders" ||
                            name == "--since" || name == "--limit";
    // A name added here needs its own branch in the chain below, whose last else takes whatever is
    // left for --version.
    const bool isFlag = name == "--delete" || name == "--json" || name == "--quiet" || name == "--help" ||
                        name == "-h" || name == "--version" || name == "--dry-run" || name == "-n" ||
                        name == "--once" || name == "--eject" || name == "--no-verify";
    if (!takesValue && !isFlag) return fail("USAGE_UNKNOWN_OPTION_@", arg);
    if (isFlag && inlineValue) return fail("USAGE_OPTION_TAKES_NO_VALUE_@", name);

    std::string value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, so "--to --json" names a folder
        // called "--json". Advancing i keeps it from being read again.
        value = args[++i];
      } else {
        return fail("USAGE_OPTION_NEEDS_VALUE_@", name);
      }
    }

    if (name == "--to") {
      if (value.empty()) return fail("CLI_USAGE_TO_NEEDS_FOLDER");
      options.downloadFolder = value;
    } else if (name == "--mode") {
      options.downloadMode = parseMode(value);
      if (!options.downloadMode) return fail("CLI_USAGE_BAD_MODE_@", value);
    } else if (name == "--keyword") {
      // An empty keyword is accepted and still counts as given, so it replaces the stored one.
      options.keyword = value;
    } else if (name == "--subfolders") {
      options.subfolderMode = parseSubfolders(value);
      if (!options.subfolderMode) return fail("CLI_USAGE_BAD_SUBFOLDERS_@", value);
    } else if (name == "--delete") {
      options.deleteOriginals = true;
    } else if (name == "--json") {
      options.json = true;
    } else if (name == "--quiet") {
      options.quiet = true;
    } else if (name == "--dry-run" || name == "-n") {
      options.dryRun = true;
    } else if (name == "--once") {
      options.once = true;
    } else if (name == "--no-verify") {
      options.noVerify = true;
    } else if (name == "--since") {
      options.sinceUnix = parseHistoryDate(value);
      if (!options.sinceUnix) return fail("CLI_USAGE_BAD_DATE_@", value);
    } else if (name == "--limit") {
      options.limit = parseLimit(value);
      if (!options.limit) return fail("CLI_USAGE_BAD_LIMIT_@", value);
    } else if (name == "--eject") {
      options.eject = true;
    } else if (name == "--help" || name == "-h") {
      help = true;
    } else {
      version = true;
    }
  }

  // Help and version come before the checks on combinations, so "--help" works without a source.
  // They do not hide an error met while reading: "--help --bogus" is still a usage error.
  if (help) {
    parsed.action = ParsedArguments::Action::Help;
  } else if (version) {
    parsed.action = ParsedArguments::Action::Version;
  } else if (options.history) {
    if (!options.sources.empty()) return fail("CLI_USAGE_HISTORY_TAKES_NO_SOURCE");
  } else if (options.sinceUnix || options.limit) {
    // When both were given, --since is the one named.
    return fail("CLI_USAGE_ONLY_WITH_HISTORY_@", options.sinceUnix ? "--since" : "--limit");
  } else if (options.sources.empty()) {
    return fail("CLI_USAGE_NO_SOURCE");
  } else if (options.eject && (options.dryRun || options.list)) {
    // Both promise to change nothing.
    return fail("CLI_USAGE_EJECT_CHANGES_@", options.dryRun ? "--dry-run" : "--list");
  }
  return parsed;
}

std::string usageText(const ILocalizer& localizer) { return localizer.text("CLI_USAGE"); }

void applyOverrides(const CliOptions& options, ISettings& overlay) {
  if (options.downloadFolder) overlay.setValue(settings::kDownloadFolder, *options.downloadFolder);
  if (options.downloadMode) overlay.setValue(settings::kAutomaticDownloadMode, std::to_string(*options.downloadMode));
  if (options.keyword) overlay.setValue(settings::kKeyword1Match, *options.keyword);
  overlay.setValue(settings::kDeleteFilesAfterDownload, options.deleteOriginals ? "1" : "0");
  // This and the next flag are written only when given; without them the stored setting decides.
  if (options.once) overlay.setValue(settings::kDownloadEachDictationOnce, "1");
  if (options.noVerify) overlay.setValue(settings::kVerifyCopiesBeforeDeleting, "0");
}

std::optional<DownloadOptions> jobOptions(const CliOptions& options, const ISettings& overlay) {
  std::optional<DownloadOptions> job = DownloadOptions::fromSettings(overlay);
  if (!job) return std::nullopt;
  // Without the option the subfolder choice from the settings stands. kNoSubfolders clears it,
  // while "2" on the command line arrives here as 1 and selects the second keyword.
  if (options.subfolderMode) {
    job->subfolderKeyword = *options.subfolderMode == CliOptions::kNoSubfolders
                                ? std::nullopt
                                : std::optional<std::int32_t>(*options.subfolderMode);
  }
  job->dryRun = options.dryRun;
  return job;
}

std::vector<std::string> distinctSources(const std::vector<std::string>& sources) {
  std::vector<std::string> distinct;
  for (const std::string& source : sources) {
    // Compared by identity (device and inode), so that another path to the same folder counts too.
    const auto same = [&source](const std::string& kept) {
      std::error_code error;
      // The comparison by name is needed beside the one by identity: equivalent returns false for
      // paths that do not exist, so a missing source named twice is recognised only by its text.
      return kept == source || std::filesystem::equivalent(kept, source, error);
    };
    const auto first = std::find_if(distinct.begin(), distinct.end(), same);
    if (first == distinct.end()) {
      distinct.push_back(source);
    } else {
      LOG_INFO("lunvik-download: source {} is {} again: taken once", source, *first);
    }
  }
  return distinct;
}

}  // namespace lunvik

#include "cli/CliOptions.h"

#include <string_view>

#include <fmt/format.h>

#include "common/ISettings.h"
#include "common/SettingsKeys.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {

// At most 79 columns a line, so that it fits an 80-column terminal without wrapping.
constexpr std::string_view kUsage =
    R"(Usage: lunvik-download [OPTIONS] SOURCE...
Download the dictations of each SOURCE folder (a recorder's volume or its
dictations folder) into the download folder, as the agent does when a recorder
is connected. Options override the settings for this run only.

  --to DIR              download folder (setting downloadFolder)
  --mode MODE           all, eol or keyword (setting automaticDownloadMode)
  --keyword TEXT        Keyword1 to match in keyword mode
                        (setting keyword1Match)
  --subfolders N        keyword subfolders by Keyword N (1 to 4), or none
                        (settings createKeywordSubfolders and
                        keywordForSubfolderCreation)
  --delete              delete the originals and their side files after a
                        successful download
  --json                print the result as one JSON object on standard output:
                        {"copied":N,"duplicates":N,"errors":N,"renamed":N,
                        "skipped":N,"unreadable":N}, with "error":"REASON" when
                        the run failed as a whole
  --quiet               no progress display
  -n, --dry-run         decide every file as a run would and print what would
                        happen (with --json, on standard error), changing
                        nothing; the counts and the JSON are those of a run
  --list                print what each dictation's header says and copy
                        nothing; with --json one JSON object a line
  -h, --help            show this help and exit
  --version             show the version and exit

Exit status: 0 when no file failed, 1 when a file, a folder or the run failed,
2 for bad usage.
)";

std::optional<std::int32_t> parseMode(std::string_view text) {
  if (text == "all") return 0;
  if (text == "eol") return 1;
  if (text == "keyword") return 2;
  return std::nullopt;
}

std::optional<std::int32_t> parseSubfolders(std::string_view text) {
  if (text == "none") return SpeechFileDownloader::kNoSubfolder;
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') return text[0] - '1';
  return std::nullopt;
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  CliOptions& options = parsed.options;
  bool help = false;
  bool version = false;
  auto fail = [&parsed](std::string message) {
    parsed.action = ParsedArguments::Action::UsageError;
    parsed.error = std::move(message);
    return parsed;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      options.sources.insert(options.sources.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      options.sources.push_back(arg);
      continue;
    }

    // Listing reads headers only, so the options of a download do not apply to it.
    if (arg == "--list") {
      options.list = true;
      continue;
    }

    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }

    const bool takesValue = name == "--to" || name == "--mode" || name == "--keyword" || name == "--subfolders";
    const bool isFlag = name == "--delete" || name == "--json" || name == "--quiet" || name == "--help" ||
                        name == "-h" || name == "--version" || name == "--dry-run" || name == "-n";
    if (!takesValue && !isFlag) return fail(fmt::format("unknown option '{}'", arg));
    if (isFlag && inlineValue) return fail(fmt::format("option '{}' takes no value", name));

    std::string value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return fail(fmt::format("option '{}' needs a value", name));
      }
    }

    if (name == "--to") {
      if (value.empty()) return fail("option '--to' needs a folder");
      options.downloadFolder = value;
    } else if (name == "--mode") {
      options.downloadMode = parseMode(value);
      if (!options.downloadMode) return fail(fmt::format("bad mode '{}' (use all, eol or keyword)", value));
    } else if (name == "--keyword") {
      options.keyword = value;
    } else if (name == "--subfolders") {
      options.subfolderMode = parseSubfolders(value);
      if (!options.subfolderMode) return fail(fmt::format("bad subfolders '{}' (use 1, 2, 3, 4 or none)", value));
    } else if (name == "--delete") {
      options.deleteOriginals = true;
    } else if (name == "--json") {
      options.json = true;
    } else if (name == "--quiet") {
      options.quiet = true;
    } else if (name == "--dry-run" || name == "-n") {
      options.dryRun = true;
    } else if (name == "--help" || name == "-h") {
      help = true;
    } else {
      version = true;
    }
  }

  if (help) {
    parsed.action = ParsedArguments::Action::Help;
  } else if (version) {
    parsed.action = ParsedArguments::Action::Version;
  } else if (options.sources.empty()) {
    return fail("no SOURCE folder given");
  }
  return parsed;
}

std::string usageText() { return std::string(kUsage); }

void applyOverrides(const CliOptions& options, ISettings& overlay) {
  if (options.downloadFolder) overlay.setValue(settings::kDownloadFolder, *options.downloadFolder);
  if (options.downloadMode) overlay.setValue(settings::kAutomaticDownloadMode, std::to_string(*options.downloadMode));
  if (options.keyword) overlay.setValue(settings::kKeyword1Match, *options.keyword);
  overlay.setValue(settings::kDeleteFilesAfterDownload, options.deleteOriginals ? "1" : "0");
  if (options.subfolderMode) {
    const bool byKeyword = *options.subfolderMode != SpeechFileDownloader::kNoSubfolder;
    overlay.setValue(settings::kCreateKeywordSubfolders, byKeyword ? "1" : "0");
    // Only the second-last character of this setting is read: the keyword's digit.
    if (byKeyword) {
      overlay.setValue(settings::kKeywordForSubfolderCreation,
                       fmt::format("Keyword{0} (Keyword{0})", *options.subfolderMode + 1));
    }
  }
}

}  // namespace lunvik

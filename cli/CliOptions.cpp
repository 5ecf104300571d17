#include "cli/CliOptions.h"

#include <string_view>

#include <fmt/format.h>

#include "common/ILocalizer.h"
#include "common/ISettings.h"
#include "common/SettingsKeys.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {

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

ParsedArguments parseArguments(const std::vector<std::string>& args, const ILocalizer& localizer) {
  ParsedArguments parsed;
  CliOptions& options = parsed.options;
  bool help = false;
  bool version = false;
  auto fail = [&parsed, &localizer](const char* key, std::string_view value = {}) {
    parsed.action = ParsedArguments::Action::UsageError;
    parsed.error = fillPlaceholders(localizer.text(key), {value});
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
                        name == "-h" || name == "--version" || name == "--dry-run" || name == "-n" || name == "--eject";
    if (!takesValue && !isFlag) return fail("USAGE_UNKNOWN_OPTION_@", arg);
    if (isFlag && inlineValue) return fail("USAGE_OPTION_TAKES_NO_VALUE_@", name);

    std::string value;
    if (takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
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
    } else if (name == "--eject") {
      options.eject = true;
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

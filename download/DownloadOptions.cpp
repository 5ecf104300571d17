/*
 * Turns the stored settings into one set of job options, refusing a mode number that names no mode
 * before reading the rest.
 */
#include "download/DownloadOptions.h"

#include "common/ISettings.h"
#include "common/SettingsKeys.h"

namespace lunvik {

std::optional<DownloadMode> downloadModeOf(std::int32_t number) {
  // Checked before the cast, which would turn 3 into a value without an enumerator.
  if (number < 0 || number > 2) return std::nullopt;
  return static_cast<DownloadMode>(number);
}

std::optional<DownloadOptions> DownloadOptions::fromSettings(const ISettings& settings) {
  const auto mode = downloadModeOf(settings.intValue(settings::kAutomaticDownloadMode));
  if (!mode) return std::nullopt;
  DownloadOptions options;
  options.mode = *mode;
  options.keyword1 = settings.stringValue(settings::kKeyword1Match).value_or("");
  options.deleteOriginals = settings.boolValue(settings::kDeleteFilesAfterDownload);
  // With subfolders off the keyword stays empty, whatever keyword is stored. dryRun is not read
  // from the settings and keeps its default of false.
  if (settings.boolValue(settings::kCreateKeywordSubfolders)) {
    options.subfolderKeyword = settings::keywordIndexOf(settings.stringValue(settings::kKeywordForSubfolderCreation));
  }
  options.destination = settings.stringValue(settings::kDownloadFolder).value_or("");
  options.downloadOnce = settings.boolValue(settings::kDownloadEachDictationOnce);
  options.verifyCopies = settings.boolValue(settings::kVerifyCopiesBeforeDeleting);
  return options;
}

}  // namespace lunvik

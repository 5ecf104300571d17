/*
 * Reads the stored keyword choice back as an index and supplies the table of defaults, where flags
 * and numbers are text too.
 */
#include "SettingsKeys.h"

namespace lunvik::settings {

std::optional<std::int32_t> keywordIndexOf(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  const std::string& text = *stored;
  // Length tells the two stored forms apart: a lone "4" fails here and then the size check below.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') return text[0] - '0';
  // Earlier versions stored the choice as shown, its keyword's digit second last: "Work type (Keyword2)".
  if (text.size() < 2) return std::nullopt;
  // In "Work type (Keyword2)" the character before the closing bracket is '2', which gives index
  // 1.
  const char digit = text[text.size() - 2];
  if (digit < '1' || digit > '4') return std::nullopt;
  return digit - '1';
}

SettingsTable defaultSettings(const std::string& documentsFolder) {
  // The subfolder keyword's "1" is an index as keywordIndexOf reads it, so it means Keyword2.
  return {
      {kAutomaticDownloadMode, "1"},
      {kKeyword1Match, "test"},
      {kDeleteFilesAfterDownload, "1"},
      {kDownloadFolder, documentsFolder},
      {kCreateKeywordSubfolders, "0"},
      {kKeywordForSubfolderCreation, "1"},
      {kShowDownloadStart, "1"},
      {kShowDownloadFinished, "1"},
      {kFirstTimeStart, "1"},
      {kStartAtLogin, "1"},
      {kUseDesktopNotifications, "0"},
      {kMountUnmountedRecorders, "0"},
      {kDownloadEachDictationOnce, "0"},
      {kHistoryRetentionDays, "365"},
      {kVerifyCopiesBeforeDeleting, "1"},
      {kEjectRecorderWhenDone, "0"},
  };
}

}  // namespace lunvik::settings

#include "SettingsKeys.h"

namespace lunvik::settings {

SettingsTable defaultSettings(const std::string& documentsFolder) {
  return {
      {kAutomaticDownloadMode, "1"},
      {kKeyword1Match, "test"},
      {kDeleteFilesAfterDownload, "1"},
      {kDownloadFolder, documentsFolder},
      {kCreateKeywordSubfolders, "0"},
      {kKeywordForSubfolderCreation, "Work type (Keyword2)"},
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

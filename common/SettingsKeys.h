#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ISettings.h"

namespace lunvik::settings {

inline constexpr const char* kAutomaticDownloadMode = "automaticDownloadMode";
inline constexpr const char* kKeyword1Match = "keyword1Match";
inline constexpr const char* kDeleteFilesAfterDownload = "deleteFilesAfterDownload";
inline constexpr const char* kDownloadFolder = "downloadFolder";
inline constexpr const char* kCreateKeywordSubfolders = "createKeywordSubfolders";
inline constexpr const char* kKeywordForSubfolderCreation = "keywordForSubfolderCreation";
inline constexpr const char* kShowDownloadStart = "showDownloadStart";
inline constexpr const char* kShowDownloadFinished = "showDownloadFinished";
inline constexpr const char* kFirstTimeStart = "firstTimeStart";
// Whether the agent registers itself to start with the user's session.
inline constexpr const char* kStartAtLogin = "startAtLogin";
// Notifications through the desktop's notification service instead of the agent's own panel.
inline constexpr const char* kUseDesktopNotifications = "useDesktopNotifications";
// Whether the agent mounts a newly attached recorder that the desktop leaves unmounted.
inline constexpr const char* kMountUnmountedRecorders = "mountUnmountedRecorders";
// Whether a dictation the download history knows as copied before is not copied again.
inline constexpr const char* kDownloadEachDictationOnce = "downloadEachDictationOnce";
// Whether each copy is read back and compared with the recording before its original is deleted.
inline constexpr const char* kVerifyCopiesBeforeDeleting = "verifyCopiesBeforeDeleting";
// For how many days the download history keeps its rows; 0 keeps them all.
inline constexpr const char* kHistoryRetentionDays = "historyRetentionDays";
// Whether the agent ejects a recorder once its download is done.
inline constexpr const char* kEjectRecorderWhenDone = "ejectRecorderWhenDone";

// The keyword (0 to 3: Keyword1 to Keyword4) that the stored keywordForSubfolderCreation names: its index, or
// the display text earlier versions stored ("Work type (Keyword2)"); none for anything else.
std::optional<std::int32_t> keywordIndexOf(const std::optional<std::string>& stored);

// The registered defaults, all as text; documentsFolder is the user's Documents folder.
SettingsTable defaultSettings(const std::string& documentsFolder);

}  // namespace lunvik::settings

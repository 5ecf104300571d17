#pragma once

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

// The registered defaults, all as text; documentsFolder is the user's Documents folder.
SettingsTable defaultSettings(const std::string& documentsFolder);

}  // namespace lunvik::settings

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lunvik {

// Where a recorder keeps its dictations: in its root and in the recorder folders DSS_FLDA to DSS_FLDG, as files
// with one of the dictation extensions; letter case never matters.

// In the order of the sound file types they stand for.
inline constexpr std::array<std::string_view, 4> kDictationExtensions = {"dss", "ds2", "mp3", "wav"};

// Where a smart recorder keeps its dictations, relative to the root of its storage.
inline constexpr std::string_view kSmartRecorderDictationsFolder = "Android/data/com.speech/files/dictations";

// The whole name is DSS_FLD and a letter A to G.
bool isRecorderFolderName(std::string_view name);
// Whether the folder holds a recorder folder (a folder, not a file of that name); a folder that cannot be listed
// holds none.
bool holdsRecorderFolder(const std::string& root);
// The index in kDictationExtensions of the extension after the name's last dot; none for any other name.
std::optional<std::size_t> dictationExtensionIndex(std::string_view fileName);
bool isDictationFileName(std::string_view fileName);

}  // namespace lunvik

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lunvik {

class ILocalizer;

// One dictation on a source as its header describes it.
struct ListedDictation {
  std::string path;
  std::int32_t kind = 0;  // SpeechFile::SoundFileType
  std::int32_t licenseId = 0;
  bool eol = false;
  std::array<std::string, 5> keywords{};
  std::int64_t size = 0;
  std::int64_t modified = 0;  // seconds since the epoch
};

// The dictations of the sources as a job would find them (each root, then its recorder folders), read for their
// headers only: nothing is copied, changed or deleted.
class DictationListing {
 public:
  struct Result {
    std::vector<ListedDictation> dictations;
    // One line for each source, folder or dictation that could not be read, naming it and why.
    std::vector<std::string> problems;
  };
  static Result read(const std::vector<std::string>& sources, const ILocalizer& localizer);

  // Aligned columns with a heading; outside text made safe for a terminal. Times in the local time zone.
  static std::string table(const std::vector<ListedDictation>& dictations, const ILocalizer& localizer);
  // One JSON object on one line; times in UTC.
  static std::string jsonLine(const ListedDictation& dictation);
};

// Text helpers of the listings the program prints.
namespace cli_text {
// A time in seconds since 1970: "2020-09-13 12:26" in the local time zone, or "2020-09-13T12:26:40Z" in UTC.
std::string timeText(std::int64_t seconds, bool utc);
// The length of the UTF-8 sequence at the byte, or none when the bytes there are not one.
std::optional<std::size_t> utf8Length(std::string_view text, std::size_t at);
// A JSON string of valid UTF-8 without raw controls.
std::string jsonString(std::string_view text);
// How many characters a terminal shows for the text; a byte that is not UTF-8 shows as one.
std::size_t shownWidth(std::string_view text);
}  // namespace cli_text

}  // namespace lunvik

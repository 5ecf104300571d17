#pragma once

#include <cstddef>
#include <string>

namespace lunvik::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes bytes to a file, creating or replacing it.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// Bytes of the size that differ from one offset to the next, and from those of another seed.
std::string patternBytes(std::size_t size, char seed);
bool isRoot();
// How many lines of the text hold the part.
std::size_t linesWith(const std::string& text, const std::string& part);

}  // namespace lunvik::testing

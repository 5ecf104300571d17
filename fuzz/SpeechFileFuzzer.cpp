// Feeds arbitrary bytes through SpeechFile as a dictation file of one kind, then rewrites its EOL flag.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "dictation/SpeechFile.h"

namespace {

std::string gFolder;
std::string gPath;

void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  spdlog::set_default_logger(spdlog::null_logger_mt("fuzz"));
  std::error_code ec;
  std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/lunvik-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  gFolder = pattern;
  gPath = gFolder + "/DICT0001." LUNVIK_FUZZ_EXTENSION;
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(gPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);

  lunvik::SpeechFile file;
  file.openFile(gPath);
  std::size_t total = 0;
  for (int i = 0; i < 5; ++i) total += file.keywordAtIndex(i).size();
  if (total > 5 * 60) std::abort();  // a keyword is at most 30 bytes, 60 once Latin-1 is widened to UTF-8
  (void)file.isKeyword1Match("SMITH");
  (void)file.setEOL(!file.EOL());
  return 0;
}

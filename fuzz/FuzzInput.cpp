/*
 * Gives a fuzz target a real file to open. initialize makes a private folder, in memory where
 * /dev/shm exists, and writeInput refills the same file there for each input of one extension.
 * initialize has to run first, since the path is built from gFolder.
 */
#include "FuzzInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "common/UniqueFd.h"

namespace lunvik::fuzz {

namespace {

std::string gFolder;

void removeFolder() {
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

}  // namespace

void initialize() {
  spdlog::set_default_logger(spdlog::null_logger_mt("fuzz"));
  std::error_code ec;
  std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/lunvik-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  gFolder = pattern;
  std::atexit(removeFolder);
}

std::string writeInput(const std::uint8_t* data, std::size_t size, const char* extension) {
  const std::string path = gFolder + "/DICT0001." + extension;
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd.valid()) std::abort();
  // write may take fewer bytes than asked, so the rest follows from done; size 0 leaves an empty
  // file.
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd.get(), data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return path;
}

}  // namespace lunvik::fuzz

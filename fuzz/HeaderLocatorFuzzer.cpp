// Feeds arbitrary bytes to one header locator (LUNVIK_FUZZ_LOCATOR, the file's kind LUNVIK_FUZZ_EXTENSION).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "dictation/Mp3HeaderLocator.h"
#include "dictation/WavHeaderLocator.h"
#include "files/RegularFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  lunvik::fuzz::initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = lunvik::fuzz::writeInput(data, size, LUNVIK_FUZZ_EXTENSION);
  const auto file = lunvik::RegularFile::openForReading(path);
  if (!file) std::abort();
  const auto header = lunvik::LUNVIK_FUZZ_LOCATOR::locate(*file, path);
  // A header is never more than the file holds.
  if (header && header->size() > size) std::abort();
  return 0;
}

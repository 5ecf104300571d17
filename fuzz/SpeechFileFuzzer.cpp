// Feeds arbitrary bytes through SpeechFile as a dictation file of one kind, then rewrites its EOL flag.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "dictation/SpeechFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  lunvik::fuzz::initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = lunvik::fuzz::writeInput(data, size, LUNVIK_FUZZ_EXTENSION);
  lunvik::SpeechFile file;
  file.openFile(path);
  std::size_t total = 0;
  for (int i = 0; i < 5; ++i) total += file.keywordAtIndex(i).size();
  if (total > 5 * 60) std::abort();  // a keyword is at most 30 bytes, 60 once Latin-1 is widened to UTF-8
  (void)file.isKeyword1Match("SMITH");
  (void)file.setEOL(!file.EOL());
  return 0;
}

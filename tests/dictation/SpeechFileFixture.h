#pragma once

#include <string>

#include <gtest/gtest.h>

#include "dictation/SpeechFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lunvik::testing {

// A folder to write dictation files into, the log lines they cause, and the object that opens them.
struct SpeechFileFixture : ::testing::Test {
  TempDir dir;
  LogCapture log;
  SpeechFile file;

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir / name;
    writeFile(path, bytes);
    return path;
  }
};

}  // namespace lunvik::testing

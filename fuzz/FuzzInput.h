#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lunvik::fuzz {

// Silences the log and makes a private folder for the input, removed at exit. Call once, from LLVMFuzzerInitialize.
void initialize();
// Writes one input to a file named DICT0001.<extension> in that folder and gives its path.
std::string writeInput(const std::uint8_t* data, std::size_t size, const char* extension);

}  // namespace lunvik::fuzz

#pragma once

#include <map>
#include <string>
#include <vector>

namespace lunvik::testing {

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs a program to its end with the given arguments and environment changes, capturing what it prints. With
// stderrOnTerminal its standard error is a pseudo-terminal, as in an interactive shell.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, bool stderrOnTerminal = false);

}  // namespace lunvik::testing

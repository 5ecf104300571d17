#pragma once

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace lunvik::testing {

// The argument and environment vectors that exec wants, made before fork, since after it only async-signal-safe
// calls are allowed. The environment is this process's own with the given variables set.
class ExecArguments {
 public:
  ExecArguments(std::vector<std::string> args, const std::map<std::string, std::string>& envChanges)
      : args_(std::move(args)) {
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!envChanges.contains(entry.substr(0, entry.find('=')))) env_.push_back(entry);
    }
    for (const auto& [key, value] : envChanges) env_.push_back(key + "=" + value);
    for (auto& s : args_) argv_.push_back(s.data());
    argv_.push_back(nullptr);
    for (auto& s : env_) envp_.push_back(s.data());
    envp_.push_back(nullptr);
  }
  ExecArguments(const ExecArguments&) = delete;
  ExecArguments& operator=(const ExecArguments&) = delete;

  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<std::string> env_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace lunvik::testing

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ILocalizer.h"
#include "download/IDownloadListener.h"

namespace lunvik::testing {

// Texts by their keys, so that a test reads which text the user was told.
class KeyLocalizer final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override { return std::string(key); }
};

// Keeps what a job tells: its messages, each failed file's cause, and its finish.
class RecordingListener final : public IDownloadListener {
 public:
  void onJobFinished(const JobResult* result) override {
    finished = true;
    if (result != nullptr) this->result = *result;
  }
  void onMessage(const std::string& message) override { errors.push_back(message); }
  void onFileFailed(const std::string& message, const FileFailure& failure) override {
    causes.push_back(failure.cause);
    onMessage(message);
  }

  bool finished = false;
  std::optional<JobResult> result;
  std::vector<std::string> errors;
  std::vector<std::string> causes;
};

}  // namespace lunvik::testing

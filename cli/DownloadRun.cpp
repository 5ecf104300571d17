#include "cli/DownloadRun.h"

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "cli/RunResult.h"
#include "common/ISettings.h"
#include "common/Log.h"
#include "common/SettingsKeys.h"
#include "device/DeviceBackend.h"
#include "device/WriteProtection.h"
#include "download/TavoFileManager.h"

namespace lunvik {

namespace {
// The sources on a write-protected recorder, by the rule the agent applies to a docked one. A mount table that
// cannot be read names none: deletion then fails file by file, as it would anyway.
std::vector<std::string> writeProtectedSources(const std::vector<std::string>& sources) {
  const DeviceBackend device = createDeviceInspection();
  const MountTableRead table = device.mountTable->read();
  std::vector<std::string> found;
  if (table.error) return found;
  for (const std::string& source : sources) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(source, error);
    if (error) continue;
    const MountEntry* entry = mountHolding(table.entries, real.string());
    if (entry != nullptr && isWriteProtected(*entry, *device.registry)) found.push_back(source);
  }
  return found;
}
}  // namespace

DownloadRun::DownloadRun(const CliOptions& options, const ISettings& settings, const ILocalizer& localizer,
                         Output output)
    : options_(options),
      settings_(settings),
      localizer_(localizer),
      output_(output),
      bar_(output.err, output.progress, output.width) {}

int DownloadRun::exec() {
  const std::int32_t mode = settings_.intValue(settings::kAutomaticDownloadMode);
  if (!isKnownDownloadMode(mode)) {
    bar_.printLine(
        fmt::format("lunvik-download: the download mode {} of the settings is not known; choose one with "
                    "--mode all|eol|keyword",
                    mode));
    return 2;
  }
  const std::string destination = settings_.stringValue(settings::kDownloadFolder).value_or("");
  const std::string keyword = settings_.stringValue(settings::kKeyword1Match).value_or("");
  // One job takes one deletion choice for all its sources: a single write-protected one keeps every original.
  bool deleteOriginals = options_.deleteOriginals;
  if (deleteOriginals) {
    const std::vector<std::string> protectedSources = writeProtectedSources(options_.sources);
    if (!protectedSources.empty()) {
      deleteOriginals = false;
      const std::string warning = fmt::format("lunvik-download: write-protected: {}: no files are deleted in this run",
                                              fmt::join(protectedSources, ", "));
      LOG_WARN("{}", warning);
      bar_.printLine(warning);
    }
  }
  LOG_INFO("lunvik-download: mode {}, download folder {}, delete {}, sources {}", mode, destination,
           deleteOriginals ? "ON" : "OFF", options_.sources);

  // The engine passes over a missing source in silence, as it must for a recorder; here a mistyped path is told.
  for (const std::string& source : options_.sources) {
    std::error_code error;
    if (!std::filesystem::is_directory(source, error)) {
      bar_.printLine(fmt::format("lunvik-download: {}: no such folder", source));
    }
  }

  TavoFileManager manager(*this, loop_, settings_, localizer_, output_.progress ? &bar_ : nullptr);
  startDownloadForMode(manager, mode, options_.sources, destination, deleteOriginals, keyword);
  loop_.run();
  bar_.finish();

  const FileCopyResult* result = result_ ? &*result_ : nullptr;
  const std::string summary = run_result::summary(localizer_, result);
  if (options_.json) {
    std::fprintf(output_.err, "%s\n", summary.c_str());
    std::fprintf(output_.out, "%s\n", run_result::json(result).c_str());
  } else {
    std::fprintf(output_.out, "%s\n", summary.c_str());
  }
  std::fflush(output_.err);
  std::fflush(output_.out);
  return run_result::exitStatus(result);
}

void DownloadRun::onTavoFileCopyFinished(const FileCopyResult* result) {
  if (finished_) return;
  finished_ = true;
  if (result != nullptr) result_ = *result;
  loop_.quit();
}

void DownloadRun::onTavoFileCopyError(const std::string& message) { bar_.printLine(message); }

}  // namespace lunvik

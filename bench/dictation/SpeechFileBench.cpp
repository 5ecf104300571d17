// Cost of opening a dictation file and reading its header, per kind, over 10,000 files each.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "DictationFixtures.h"
#include "common/Log.h"
#include "dictation/SpeechFile.h"

namespace {

constexpr int kFilesPerKind = 10000;

std::string benchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "lunvik-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(benchFolder(), ec);
    });
    return pattern;
  }();
  return folder;
}

std::string sample(const std::string& kind, int i) {
  using namespace lunvik::testing;
  HeaderFields fields{2,
                      3,
                      static_cast<std::uint16_t>(i % 2 ? 0x0008 : 0x0000),
                      {"Smith", "Letters", "Ward " + std::to_string(i % 7), "", ""}};
  const std::string header = dictationHeader(fields);
  if (kind == "mp3") return mp3File({{"urn:other", "x"}, {lunvik::SpeechFile::kHeaderOwnerUrl, header}}, 3 + i % 2);
  if (kind == "wav") return wavFile(listChunk("INFO", riffChunk("INAM", "Memo1") + riffChunk("ICMT", header)));
  return dssFile(fields);
}

// The files of one kind, written once.
const std::vector<std::string>& files(const std::string& kind) {
  static std::map<std::string, std::vector<std::string>> byKind;
  auto& paths = byKind[kind];
  if (paths.empty()) {
    const std::string folder = benchFolder() + "/" + kind;
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFilesPerKind; ++i) {
      paths.push_back(folder + "/DICT" + std::to_string(i) + "." + kind);
      std::ofstream(paths.back(), std::ios::binary) << sample(kind, i);
    }
  }
  return paths;
}

void openAll(benchmark::State& state, const std::string& kind) {
  const auto& paths = files(kind);
  lunvik::SpeechFile file;
  std::int64_t norvane = 0;
  for (auto _ : state) {
    for (const auto& path : paths) {
      file.openFile(path);
      norvane += file.licenseID() == 3;
    }
  }
  if (norvane != static_cast<std::int64_t>(state.iterations()) * kFilesPerKind) state.SkipWithError("header missed");
  state.SetItemsProcessed(state.iterations() * kFilesPerKind);
  state.counters["per_file"] =
      benchmark::Counter(kFilesPerKind, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading alone: log lines go nowhere.
void quiet(benchmark::State& state, const std::string& kind) {
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(spdlog::null_logger_mt("bench-null"));
  openAll(state, kind);
  spdlog::set_default_logger(previous);
  spdlog::drop("bench-null");
}

// As the program runs: every open writes its two error-level lines through the rolling file logger.
void logged(benchmark::State& state, const std::string& kind) {
  auto previous = spdlog::default_logger();
  lunvik::log::RollingOptions options;
  options.folder = benchFolder() + "/logs-" + kind;
  lunvik::log::installRollingFileLogger(options);
  openAll(state, kind);
  spdlog::set_default_logger(previous);
}

}  // namespace

BENCHMARK_CAPTURE(quiet, DSS, std::string("dss"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiet, MP3, std::string("mp3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiet, WAV, std::string("wav"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logged, DSS, std::string("dss"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logged, MP3, std::string("mp3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(logged, WAV, std::string("wav"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Engine-level costs of a download: moving the bytes of one file, and deciding that a file is already there.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "dictation/SpeechFile.h"
#include "download/SpeechFileDownloader.h"
#include "files/FileCopier.h"
#include "files/linux/FileCopyStrategy.h"

namespace fs = std::filesystem;

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "lunvik-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A Norvane dictation header (licence 3, EOL) followed by audio filler.
void writeDictation(const std::string& path, std::size_t size) {
  std::string bytes(std::max<std::size_t>(size, 1024), 'a');
  std::fill(bytes.begin(), bytes.begin() + 1024, '\0');
  bytes[0] = 2;
  bytes[8] = 3;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_CopyFile(benchmark::State& state, lunvik::FileCopyStrategy::DataPath dataPath) {
  BenchFolder folder;
  const auto size = static_cast<std::size_t>(state.range(0));
  writeDictation(folder / "DICT0001.DSS", size);
  fs::create_directory(folder / "out");
  for (auto _ : state) {
    const auto error = lunvik::copyFileUsing({dataPath}, folder / "DICT0001.DSS", folder / "out/DICT0001.DSS");
    if (error) state.SkipWithError(error->description().c_str());
    state.PauseTiming();
    fs::remove(folder / "out/DICT0001.DSS");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(BM_CopyFile, kernel, lunvik::FileCopyStrategy::DataPath::kAutomatic)
    ->Arg(256 << 10)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CopyFile, read_write, lunvik::FileCopyStrategy::DataPath::kReadWrite)
    ->Arg(256 << 10)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMicrosecond);

// What flushing each copy before it is named costs a job that keeps its originals, against naming it unflushed
// (which a power cut can leave as a name without its data). On the disk of the temporary folder.
void BM_CopyFileFlushedBeforeNaming(benchmark::State& state) {
  BenchFolder folder;
  const auto size = static_cast<std::size_t>(state.range(0));
  writeDictation(folder / "DICT0001.DSS", size);
  fs::create_directory(folder / "out");
  lunvik::FileCopier::Options options;
  options.syncCopy = state.range(1) != 0;
  for (auto _ : state) {
    const auto error = lunvik::FileCopier::copyFile(folder / "DICT0001.DSS", folder / "out/DICT0001.DSS", options);
    if (error) state.SkipWithError(error->description().c_str());
    state.PauseTiming();
    fs::remove(folder / "out/DICT0001.DSS");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_CopyFileFlushedBeforeNaming)
    ->ArgNames({"bytes", "flushed"})
    ->Args({256 << 10, 0})
    ->Args({256 << 10, 1})
    ->Args({16 << 20, 0})
    ->Args({16 << 20, 1})
    ->Unit(benchmark::kMicrosecond);

// The second download of a recorder: every file is found already there by name and modification time.
void BM_DuplicateDecision(benchmark::State& state) {
  BenchFolder folder;
  const int files = static_cast<int>(state.range(0));
  fs::create_directory(folder / "src");
  fs::create_directory(folder / "out");
  std::vector<std::string> sources;
  for (int i = 0; i < files; ++i) {
    const std::string name = "DICT" + std::to_string(10000 + i) + ".DSS";
    sources.push_back(folder / ("src/" + name));
    writeDictation(sources.back(), 4096);
    if (lunvik::FileCopier::copyFile(sources.back(), folder / ("out/" + name))) state.SkipWithError("setup copy");
  }
  lunvik::MemorySettings settings;
  settings.registerDefaults(lunvik::settings::defaultSettings(folder / "Documents"));
  lunvik::SpeechFileDownloader downloader(lunvik::DownloadMode::AllFiles, folder / "out");
  lunvik::SpeechFile file;
  lunvik::SpeechFile downloaded;
  for (auto _ : state) {
    for (const auto& source : sources) {
      file.openFile(source);
      if (downloader.downloadFile(file, downloaded) != lunvik::FileOutcome::Duplicate) {
        state.SkipWithError("not taken for a duplicate");
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * files);
}
BENCHMARK(BM_DuplicateDecision)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The engine logs every file; the benchmark measures the work, not the logger.
  spdlog::set_level(spdlog::level::off);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

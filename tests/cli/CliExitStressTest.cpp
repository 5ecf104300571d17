#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DictationFixtures.h"
#include "ProgramRunner.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;

// A crash while the program ends (a copy thread's leftovers torn down against the main thread's exit) shows only
// once in hundreds of runs, and most often when runs compete for the processors. Under AddressSanitizer each run
// costs more than ten times as much, and the sanitizer reports the use after the end where the plain build might not
// crash: a quarter of the runs keeps the suite's time on two cores while the plain build does them all.
#ifdef __SANITIZE_ADDRESS__
constexpr int kRuns = 500;
#else
constexpr int kRuns = 2000;
#endif
constexpr int kAtOnce = 12;

TEST(CliExitStressTest, ManyRunsAtOnceAllEndNormally) {
  testing::TempDir root;
  const std::string recorder = root / "recorder";
  fs::create_directories(recorder + "/DSS_FLDA");
  testing::writeFile(recorder + "/DSS_FLDA/DICT0001.DSS", testing::dssFile({}));

  std::atomic<int> next{0};
  std::atomic<int> abnormal{0};
  std::mutex firstMutex;
  std::string first;
  std::vector<std::thread> workers;
  for (int w = 0; w < kAtOnce; ++w) {
    // Each worker its own home and download folder: its runs after the first find the copy there.
    const std::string home = root / ("home" + std::to_string(w));
    fs::create_directories(home + "/downloads");
    workers.emplace_back([&, home] {
      while (next++ < kRuns) {
        const auto result =
            testing::runProgram(LUNVIK_DOWNLOAD_PROGRAM, {"--quiet", "--to", home + "/downloads", recorder},
                                {{"HOME", home},
                                 {"XDG_CONFIG_HOME", home + "/config"},
                                 {"XDG_STATE_HOME", home + "/state"},
                                 {"LANG", "C"},
                                 {"LC_ALL", "C"}});
        // 0 and 1 are the documented outcomes of a run; anything else is a signal or an abort.
        if (result.status == 0 || result.status == 1) continue;
        ++abnormal;
        std::lock_guard lock(firstMutex);
        if (first.empty()) first = "status " + std::to_string(result.status) + ": " + result.err;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(abnormal, 0) << "of " << kRuns << " runs; the first: " << first;
}

}  // namespace
}  // namespace lunvik

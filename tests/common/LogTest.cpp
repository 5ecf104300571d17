#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "common/Log.h"
#include "common/RollingFileSink.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using namespace std::chrono_literals;

struct RollingFixture : ::testing::Test {
  testing::TempDir dir;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'700'000'000);

  std::shared_ptr<log::RollingFileSink> makeSink(std::size_t maxSize = 1048576) {
    log::RollingOptions options;
    options.folder = dir.path() + "/logs";
    options.maxFileSize = maxSize;
    options.clock = [this] { return now; };
    auto sink = std::make_shared<log::RollingFileSink>(options);
    sink->set_pattern(log::kPattern);
    return sink;
  }
};

TEST_F(RollingFixture, LineCarriesLevelFileFunctionAndLine) {
  auto sink = makeSink();
  auto logger = std::make_shared<spdlog::logger>("t", sink);
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(logger);
  const int line = __LINE__ + 1;
  LOG_ERROR("Destination Folder does not exists: {}", "/x");
  spdlog::set_default_logger(previous);
  logger->flush();

  const std::string text = testing::readFile(sink->currentFile());
  EXPECT_NE(text.find("[error]"), std::string::npos) << text;
  EXPECT_NE(text.find("LogTest.cpp:" + std::to_string(line)), std::string::npos) << text;
  EXPECT_NE(text.find("RollingFixture_LineCarriesLevelFileFunctionAndLine_Test::TestBody()"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Destination Folder does not exists: /x\n"), std::string::npos) << text;
}

TEST_F(RollingFixture, RollsOnceADayAndKeepsTenFiles) {
  auto sink = makeSink();
  spdlog::logger logger("t", sink);
  for (int day = 0; day < 14; ++day) {
    logger.info("day {}", day);
    logger.flush();
    now += 86399s;
    logger.info("same file");  // one second short of a day: no new file
    now += 1s;
  }
  logger.flush();
  const auto files = sink->logFiles();
  ASSERT_EQ(files.size(), 10u);
  EXPECT_EQ(files.back(), sink->currentFile());
  EXPECT_NE(testing::readFile(files.front()).find("day 4\n"), std::string::npos);
  EXPECT_NE(testing::readFile(files.front()).find("same file"), std::string::npos);
}

TEST_F(RollingFixture, RollsWhenTheNextLineWouldPassTheSizeLimit) {
  auto sink = makeSink(1000);
  spdlog::logger logger("t", sink);
  const std::string payload(100, 'x');
  for (int i = 0; i < 25; ++i) logger.info(payload);
  logger.flush();
  const auto files = sink->logFiles();
  ASSERT_GE(files.size(), 3u);
  for (const auto& file : files) EXPECT_LE(std::filesystem::file_size(file), 1000u) << file;
}

// Names carry the local time of opening, which can step back (the end of summer time, a corrected clock): the file
// opened then sorts first among ten, and must not be the one removed.
TEST_F(RollingFixture, AClockSteppingBackNeverRemovesTheFileInUse) {
  auto sink = makeSink(1000);
  spdlog::logger logger("t", sink);
  const std::string payload(100, 'x');
  for (int i = 0; i < 120; ++i) logger.info(payload);
  ASSERT_EQ(sink->logFiles().size(), 10u);
  now -= 1h;
  for (int i = 0; i < 10; ++i) logger.info(payload);
  logger.info("after the clock went back");
  logger.flush();
  EXPECT_EQ(sink->logFiles().size(), 10u);
  ASSERT_TRUE(std::filesystem::exists(sink->currentFile()));
  EXPECT_NE(testing::readFile(sink->currentFile()).find("after the clock went back\n"), std::string::npos);
}

TEST(LogFolder, FollowsXdgStateHome) {
  ::setenv("XDG_STATE_HOME", "/state", 1);
  EXPECT_EQ(log::defaultLogFolder(), "/state/lunvik/logs");
  ::unsetenv("XDG_STATE_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(log::defaultLogFolder(), "/home/u/.local/state/lunvik/logs");
}

}  // namespace
}  // namespace lunvik

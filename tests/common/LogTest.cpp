#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/spdlog.h>

#include "common/Log.h"
#include "common/RollingFileSink.h"
#include "common/UniqueFd.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct RollingFixture : ::testing::Test {
  testing::TempDir dir;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'700'000'000);

  std::shared_ptr<log::RollingFileSink> makeSink(std::size_t maxSize = 1048576,
                                                 const std::string& baseName = "lunvik") {
    log::RollingOptions options;
    options.folder = dir.path() + "/logs";
    options.baseName = baseName;
    options.maxFileSize = maxSize;
    options.clock = [this] { return now; };
    std::error_code error;
    auto sink = log::RollingFileSink::open(options, error);
    EXPECT_TRUE(sink) << error.message();
    sink->set_formatter(log::makeLineFormatter());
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
  logger.flush();
  ASSERT_EQ(sink->logFiles().size(), 10u);
  now -= 1h;
  for (int i = 0; i < 10; ++i) logger.info(payload);
  logger.info("after the clock went back");
  logger.flush();
  EXPECT_EQ(sink->logFiles().size(), 10u);
  ASSERT_TRUE(std::filesystem::exists(sink->currentFile()));
  EXPECT_NE(testing::readFile(sink->currentFile()).find("after the clock went back\n"), std::string::npos);
}

// The agent and the command-line tool share the log folder. Each run of the tool is a new logger; none of them may
// take the agent's files, whose name is a prefix of theirs, and each program keeps ten files of its own.
TEST_F(RollingFixture, EachProgramKeepsItsOwnTenFiles) {
  auto agent = makeSink(1048576, "lunvik");
  spdlog::logger agentLogger("agent", agent);
  for (int day = 0; day < 12; ++day) {
    agentLogger.info("agent day {}", day);
    for (int run = 0; run < 2; ++run) {
      auto tool = makeSink(1048576, "lunvik-download");
      spdlog::logger toolLogger("tool", tool);
      toolLogger.info("tool run");
      now += 1s;
    }
    now += 86400s;
  }
  agentLogger.info("agent still writing");
  agentLogger.flush();

  const auto agentFiles = agent->logFiles();
  EXPECT_EQ(agentFiles.size(), 10u);
  for (const auto& file : agentFiles) EXPECT_EQ(fs::path(file).filename().string().find("download"), std::string::npos);
  ASSERT_TRUE(fs::exists(agent->currentFile()));
  EXPECT_NE(testing::readFile(agent->currentFile()).find("agent still writing"), std::string::npos);
  EXPECT_EQ(makeSink(1048576, "lunvik-download")->logFiles().size(), 10u);
}

// Two writers of one name (two runs of the tool at once): the newer rolls through many files, and the older one's
// file, though among the oldest, stays while it is written.
TEST_F(RollingFixture, AFileAnotherWriterHoldsIsNeverRemoved) {
  auto first = makeSink(1000);
  spdlog::logger firstLogger("first", first);
  firstLogger.info("first line");
  firstLogger.flush();
  now += 1s;
  auto second = makeSink(1000);
  spdlog::logger secondLogger("second", second);
  const std::string payload(100, 'x');
  for (int i = 0; i < 150; ++i) secondLogger.info(payload);
  secondLogger.flush();
  firstLogger.info("first still writing");
  firstLogger.flush();

  ASSERT_TRUE(fs::exists(first->currentFile()));
  EXPECT_NE(testing::readFile(first->currentFile()).find("first still writing"), std::string::npos);
  // The second writer's old files go as before: its ten, and the file it could not take.
  EXPECT_EQ(second->logFiles().size(), 11u);
}

// Names on a recorder are outside text: a control character in one must neither split the line nor forge another.
TEST_F(RollingFixture, ControlCharactersInMessagesAreEscaped) {
  struct Case {
    std::string name;
    std::string written;
  };
  const Case cases[] = {
      {"\x1b]0;pwned\x07\x1b[2J X.DSS", R"(\x1b]0;pwned\x07\x1b[2J X.DSS)"},
      {"A.DSS\n2024-01-01 00:00:00.000000 [error] forged", R"(A.DSS\x0a2024-01-01 00:00:00.000000 [error] forged)"},
      {"B\r.DSS", R"(B\x0d.DSS)"},
      {"C\t\x7f.DSS", R"(C\x09\x7f.DSS)"},
      {"D\xc2\x9b"
       "2J.DSS",
       R"(D\xc2\x9b2J.DSS)"},
      {"\xc3\xa4rger \xe2\x82\xac.DSS", "\xc3\xa4rger \xe2\x82\xac.DSS"},  // printable UTF-8 stays as it is
  };
  auto sink = makeSink();
  spdlog::logger logger("t", sink);
  for (const Case& c : cases) logger.info("Processing File:{}", c.name);
  logger.flush();

  std::vector<std::string> lines;
  std::istringstream text(testing::readFile(sink->currentFile()));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].written);
    const std::string expectedEnd = "] Processing File:" + cases[i].written;
    EXPECT_TRUE(lines[i].ends_with(expectedEnd)) << lines[i];
  }
}

// No periodic flush keeps info lines out of the file: the sink writes them out by itself once they have waited
// their delay, and a second burst after that is written out as well (the flusher has gone back to waiting).
TEST_F(RollingFixture, InfoLinesReachTheFileWithoutAnyoneFlushing) {
  log::RollingOptions options;
  options.folder = dir.path() + "/logs";
  options.flushDelay = 0ms;
  std::error_code error;
  auto sink = log::RollingFileSink::open(options, error);
  ASSERT_TRUE(sink) << error.message();
  spdlog::logger logger("t", sink);
  logger.flush_on(spdlog::level::err);
  const UniqueFd watch(inotify_init1(IN_CLOEXEC));
  ASSERT_TRUE(watch.valid());
  ASSERT_GE(inotify_add_watch(watch.get(), sink->currentFile().c_str(), IN_MODIFY), 0);
  // Waits for the file to hold the text; only a sink that never writes runs into the deadline.
  const auto waitFor = [&](const std::string& text) {
    for (int i = 0; i < 60; ++i) {
      if (testing::readFile(sink->currentFile()).find(text) != std::string::npos) return true;
      pollfd ready{watch.get(), POLLIN, 0};
      if (poll(&ready, 1, 1000) > 0) {
        char events[4096];
        static_cast<void>(read(watch.get(), events, sizeof events));
      }
    }
    return false;
  };
  logger.info("first burst");
  logger.info("still the first burst");
  EXPECT_TRUE(waitFor("still the first burst\n"));
  logger.error("an error, flushed at once");
  EXPECT_NE(testing::readFile(sink->currentFile()).find("an error, flushed at once\n"), std::string::npos);
  logger.info("second burst");
  EXPECT_TRUE(waitFor("second burst\n"));
}

// A busy job only hands its lines over: the sink's thread formats and writes them, without waiting for its flush
// delay once a bulk has gathered. An error is written by the caller at once, after every line handed over before it.
TEST_F(RollingFixture, InfoLinesAreWrittenByTheSinksThreadAndAnErrorAfterThemAtOnce) {
  // Which thread formats each line.
  struct Seen {
    std::mutex mutex;
    std::condition_variable grown;
    std::vector<std::thread::id> threads;
  };
  struct Writer final : spdlog::custom_flag_formatter {
    std::shared_ptr<Seen> seen;
    explicit Writer(std::shared_ptr<Seen> s) : seen(std::move(s)) {}
    void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
      {
        const std::lock_guard lock(seen->mutex);
        seen->threads.push_back(std::this_thread::get_id());
      }
      seen->grown.notify_all();
      dest.push_back('w');
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<Writer>(seen); }
  };
  log::RollingOptions options;
  options.folder = dir.path() + "/logs";
  options.flushDelay = std::chrono::hours(1);
  std::error_code error;
  auto sink = log::RollingFileSink::open(options, error);
  ASSERT_TRUE(sink) << error.message();
  auto seen = std::make_shared<Seen>();
  auto formatter = std::make_unique<spdlog::pattern_formatter>();
  formatter->add_flag<Writer>('W', seen).set_pattern("%W %v");
  sink->set_formatter(std::move(formatter));
  spdlog::logger logger("t", sink);
  logger.flush_on(spdlog::level::err);

  const std::size_t bulk = log::RollingFileSink::kWrittenInBulk;
  for (std::size_t i = 0; i < bulk; ++i) logger.info("line {}", i);
  {
    std::unique_lock lock(seen->mutex);
    // Only a sink that waits for its hour-long delay runs into the deadline.
    ASSERT_TRUE(seen->grown.wait_for(lock, 60s, [&] { return seen->threads.size() == bulk; }));
    for (std::size_t i = 0; i < bulk; ++i) EXPECT_NE(seen->threads[i], std::this_thread::get_id()) << i;
  }
  logger.info("handed over");
  logger.error("an error");
  const std::string text = testing::readFile(sink->currentFile());
  EXPECT_NE(text.find(fmt::format("w line {}\nw handed over\nw an error\n", bulk - 1)), std::string::npos);
  const std::lock_guard lock(seen->mutex);
  ASSERT_EQ(seen->threads.size(), bulk + 2);
  EXPECT_EQ(seen->threads.back(), std::this_thread::get_id());
}

// Without a usable folder nothing is thrown: the lines go to standard error, the first saying which folder and why.
TEST_F(RollingFixture, AnUnusableFolderSendsTheLinesToStandardError) {
  testing::writeFile(dir / "file", "a plain file");
  const std::string folders[] = {dir / "file", dir / "file/lunvik/logs"};
  const auto previous = spdlog::default_logger();
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    ::testing::internal::CaptureStderr();
    log::RollingOptions options;
    options.folder = folder;
    const log::LogInstallation installation = log::installRollingFileLogger(options);
    LOG_ERROR("Download finished");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(installation.toFiles);
    EXPECT_EQ(installation.folder, folder);
    EXPECT_EQ(installation.reason, std::make_error_code(std::errc::not_a_directory).message());
    const std::string told = "Log files cannot be written in " + folder + ": " + installation.reason;
    EXPECT_NE(err.find("[warning]"), std::string::npos) << err;
    EXPECT_NE(err.find(told), std::string::npos) << err;
    EXPECT_NE(err.find("[error]"), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with("] Download finished\n")) << err;
  }
  spdlog::set_default_logger(previous);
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

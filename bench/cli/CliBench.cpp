// Times lunvik-download against cp and rsync on the same trees and prints the figures side by side:
//   (a) 2,000 dictations of 256 KB over the root and DSS_FLDA to DSS_FLDC,
//   (b) 8 dictations of 200 MB,
//   (c) tree (a) again into a download folder that already holds it (all duplicates).
// Each tool runs as its own process; wall time is the median of the repeats, peak RSS comes from wait4.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ExecArguments.h"

namespace {

using lunvik::testing::ExecArguments;

namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  long peakRssKb = 0;
};

struct Options {
  std::string program;
  std::string work;
  int repeats = 3;
  bool verbose = false;
  double scale = 1.0;  // below 1 for a quick look: fewer and smaller files
};

// Runs a command with stdout sent to a file (or /dev/null) and returns its wall time and peak RSS.
Measure runCommand(const std::vector<std::string>& command, const std::map<std::string, std::string>& env,
                   const std::string& stdoutFile = "/dev/null") {
  const ExecArguments exec(command, env);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (out < 0 || devNull < 0 || ::dup2(out, 1) < 0 || ::dup2(devNull, 2) < 0) ::_exit(126);
    ::execvpe(exec.argv()[0], exec.argv(), exec.envp());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed with status " + std::to_string(WEXITSTATUS(status)));
  }
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// Dictation-like files: a Norvane DSS header marked EOL, then bytes that differ from file to file.
void writeDictation(const fs::path& path, std::size_t size, std::uint64_t seed) {
  static std::vector<char> block(1 << 20);
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ULL + 1;
  for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::memcpy(&block[i], &x, 8);
  }
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < size;) {
    const std::size_t n = std::min(block.size(), size - written);
    if (written == 0) {
      std::vector<char> header(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
      std::fill(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, 1024)), 0);
      header[0] = 2;
      header[8] = 3;
      out.write(header.data(), static_cast<std::streamsize>(n));
    } else {
      out.write(block.data(), static_cast<std::streamsize>(n));
    }
    written += n;
  }
  out.close();
  const timespec times[2] = {{1600000000, 0}, {1600000000, static_cast<long>(seed % 1000000000)}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Files spread evenly over the root and DSS_FLDA to DSS_FLDC.
void makeTree(const fs::path& root, int files, std::size_t size) {
  fs::remove_all(root);
  const char* folders[] = {"", "DSS_FLDA", "DSS_FLDB", "DSS_FLDC"};
  for (const char* folder : folders) fs::create_directories(root / folder);
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DICT%04d.DSS", i);
    writeDictation(root / folders[i % 4] / name, size, static_cast<std::uint64_t>(i) + size);
  }
}

std::size_t countFiles(const fs::path& root) {
  std::size_t n = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) n += entry.is_regular_file();
  return n;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void settle() { ::sync(); }

class Bench {
 public:
  explicit Bench(Options options) : o_(std::move(options)) {
    env_ = {{"HOME", o_.work + "/home"},
            {"XDG_CONFIG_HOME", o_.work + "/home/config"},
            {"XDG_STATE_HOME", o_.work + "/home/state"},
            {"LC_ALL", "C"}};
    fs::create_directories(o_.work + "/home");
  }

  enum class Tool { Cp, Rsync, Lunvik };
  static constexpr const char* kToolNames[] = {"cp", "rsync", "lunvik-download"};

  // One timed run of a tool from src into dst. Fresh runs start from an empty dst; no-op runs from a full one.
  Measure runTool(Tool tool, const fs::path& src, const fs::path& dst, std::size_t expectedFiles, bool fresh) {
    if (fresh) {
      fs::remove_all(dst);
      fs::create_directories(dst);
    }
    settle();
    Measure m;
    const std::string result = o_.work + "/result.json";
    switch (tool) {
      case Tool::Cp:
        m = runCommand({"cp", "-r", "--preserve=timestamps", src.string() + "/.", dst.string()}, env_);
        break;
      case Tool::Rsync:
        m = runCommand({"rsync", "-rt", src.string() + "/", dst.string() + "/"}, env_);
        break;
      case Tool::Lunvik: {
        m = runCommand({o_.program, "--mode", "all", "--subfolders", "none", "--quiet", "--json", "--to", dst.string(),
                        src.string()},
                       env_, result);
        std::ifstream in(result);
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string want = fresh ? "\"copied\":" + std::to_string(expectedFiles) + ","
                                       : "\"duplicates\":" + std::to_string(expectedFiles) + ",";
        if (json.find(want) == std::string::npos) throw std::runtime_error("lunvik-download reported " + json);
        break;
      }
    }
    if (countFiles(dst) != expectedFiles) throw std::runtime_error("a tool left an incomplete copy in " + dst.string());
    return m;
  }

  struct Row {
    std::string label;
    std::map<Tool, double> seconds;
    std::map<Tool, long> rssKb;
  };

  Row measure(const std::string& label, const fs::path& src, std::size_t files, bool fresh) {
    Row row{label, {}, {}};
    std::map<Tool, std::vector<double>> times;
    const Tool tools[] = {Tool::Cp, Tool::Rsync, Tool::Lunvik};
    for (int r = 0; r < o_.repeats; ++r) {
      // Rotated so that none of the tools always runs on the cache state another left.
      for (int k = 0; k < 3; ++k) {
        const Tool tool = tools[(k + r) % 3];
        const fs::path dst = fs::path(o_.work) / ("dst-" + std::to_string(static_cast<int>(tool)));
        if (!fresh && r == 0) runTool(tool, src, dst, files, true);  // fills the folder the no-op run finds
        if (fresh) {
          // Only the source and an empty folder: no tool meets the copies another one left.
          for (const Tool other : tools)
            fs::remove_all(fs::path(o_.work) / ("dst-" + std::to_string(static_cast<int>(other))));
        }
        const Measure m = runTool(tool, src, dst, files, fresh);
        if (o_.verbose)
          std::printf("  %s %s: %.3f s, %ld KB\n", label.c_str(), kToolNames[static_cast<int>(tool)], m.seconds,
                      m.peakRssKb);
        times[tool].push_back(m.seconds);
        row.rssKb[tool] = std::max(row.rssKb[tool], m.peakRssKb);
      }
    }
    for (auto& [tool, values] : times) row.seconds[tool] = median(values);
    return row;
  }

  const Options& options() const { return o_; }

 private:
  Options o_;
  std::map<std::string, std::string> env_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--program") {
      o.program = next();
    } else if (arg == "--work") {
      o.work = next();
    } else if (arg == "--repeats") {
      o.repeats = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--scale") {
      o.scale = std::atof(next().c_str());
    } else {
      std::fprintf(stderr, "usage: %s --program PATH --work DIR [--repeats N] [--scale F] [--verbose]\n", argv[0]);
      return 2;
    }
  }
  if (o.program.empty() || o.work.empty()) {
    std::fprintf(stderr, "usage: %s --program PATH --work DIR [--repeats N] [--scale F] [--verbose]\n", argv[0]);
    return 2;
  }

  try {
    fs::create_directories(o.work);
    Bench bench(o);
    const int smallFiles = std::max(4, static_cast<int>(2000 * o.scale));
    const std::size_t smallSize = 256 * 1024;
    const int largeFiles = 8;
    const std::size_t largeSize =
        std::max<std::size_t>(1 << 20, static_cast<std::size_t>(200.0 * 1024 * 1024 * o.scale));
    std::printf("Making the trees under %s ...\n", o.work.c_str());
    std::fflush(stdout);
    const fs::path small = fs::path(o.work) / "tree-a";
    const fs::path large = fs::path(o.work) / "tree-b";
    makeTree(small, smallFiles, smallSize);
    makeTree(large, largeFiles, largeSize);

    using Tool = Bench::Tool;
    std::vector<Bench::Row> rows;
    char label[96];
    std::snprintf(label, sizeof label, "(a) %d x %zu KB", smallFiles, smallSize / 1024);
    rows.push_back(bench.measure(label, small, static_cast<std::size_t>(smallFiles), true));
    std::snprintf(label, sizeof label, "(b) %d x %zu MB", largeFiles, largeSize >> 20);
    rows.push_back(bench.measure(label, large, largeFiles, true));
    std::snprintf(label, sizeof label, "(c) tree (a) again, no-op");
    rows.push_back(bench.measure(label, small, static_cast<std::size_t>(smallFiles), false));

    std::printf("\nMedian wall time of %d runs; peak RSS is the largest seen. Deletion off.\n\n", o.repeats);
    std::printf("%-28s %10s %10s %12s %9s %11s %11s %9s %9s\n", "case", "cp -r", "rsync -rt", "lunvik", "÷ cp",
                "÷ rsync", "lunvik RSS", "cp RSS", "rsync RSS");
    bool allMet = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& r = rows[i];
      const double lunvik = r.seconds.at(Tool::Lunvik);
      const double ratioCp = lunvik / r.seconds.at(Tool::Cp);
      const double ratioRsync = lunvik / r.seconds.at(Tool::Rsync);
      std::printf("%-28s %9.3fs %9.3fs %11.3fs %8.2fx %10.2fx %8.1f MB %6.1f MB %6.1f MB\n", r.label.c_str(),
                  r.seconds.at(Tool::Cp), r.seconds.at(Tool::Rsync), lunvik, ratioCp, ratioRsync,
                  static_cast<double>(r.rssKb.at(Tool::Lunvik)) / 1024.0,
                  static_cast<double>(r.rssKb.at(Tool::Cp)) / 1024.0,
                  static_cast<double>(r.rssKb.at(Tool::Rsync)) / 1024.0);
    }
    std::printf("\nTargets:\n");
    const auto check = [&allMet](const char* what, bool met, double value, const char* unit) {
      std::printf("  %-44s %8.2f%s  %s\n", what, value, unit, met ? "met" : "MISSED");
      allMet = allMet && met;
    };
    const double a = rows[0].seconds.at(Tool::Lunvik) / rows[0].seconds.at(Tool::Cp);
    const double b = rows[1].seconds.at(Tool::Lunvik) / rows[1].seconds.at(Tool::Cp);
    const double c = rows[2].seconds.at(Tool::Lunvik) / rows[2].seconds.at(Tool::Rsync);
    long rss = 0;
    for (const auto& r : rows) rss = std::max(rss, r.rssKb.at(Tool::Lunvik));
    check("(a) at most 1.10 x cp", a <= 1.10, a, "x");
    check("(b) at most 1.10 x cp", b <= 1.10, b, "x");
    check("(c) at most 1.0 x rsync's no-op run", c <= 1.0, c, "x");
    check("peak RSS of lunvik-download under 32 MB", rss < 32 * 1024, static_cast<double>(rss) / 1024.0, " MB");

    fs::remove_all(o.work);
    return allMet ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 2;
  }
}

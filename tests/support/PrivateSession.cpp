#include "support/PrivateSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "support/TempDir.h"

namespace lunvik::testing {

namespace {

// The first line the program writes on the descriptor, waited for at most a minute; empty when it writes none.
std::string firstLine(int fd) {
  std::string line;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < limit) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 1000) <= 0) continue;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

std::string makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lunvik-bus-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& argv, int keepFd,
                           const std::vector<std::string>& environment) {
  // Made before fork: the child of a program with threads may not allocate.
  std::vector<std::string> copies = argv;
  std::vector<char*> args;
  for (auto& arg : copies) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<std::string> variables = environment;
  pid_ = ::fork();
  if (pid_ == 0) {
    for (auto& variable : variables) ::putenv(variable.data());
    if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
}

ChildProgram::~ChildProgram() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

ChildProgram::ChildProgram(ChildProgram&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProgram& ChildProgram::operator=(ChildProgram&& other) noexcept {
  if (this != &other) {
    ChildProgram ended(std::move(*this));
    pid_ = std::exchange(other.pid_, -1);
  }
  return *this;
}

PrivateBus::PrivateBus() : folder_(makeFolder()) {
  if (folder_.empty()) return;
  // A listening path in a folder of its own: no abstract socket that another test could take.
  const std::string config =
      "<busconfig><type>session</type><listen>unix:path=" + folder_ +
      "/bus</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
      "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
  writeFile(folder_ + "/bus.conf", config);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  daemon_ = ChildProgram({"dbus-daemon", "--nofork", "--config-file=" + folder_ + "/bus.conf",
                          "--print-address=" + std::to_string(fds[1])},
                         fds[1]);
  ::close(fds[1]);
  address_ = firstLine(fds[0]);
  ::close(fds[0]);
}

PrivateBus::~PrivateBus() {
  daemon_ = ChildProgram();
  std::error_code error;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

PrivateDisplay::PrivateDisplay(const Options& options) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // Xvfb takes the first display free and says which once it listens.
  server_ = ChildProgram(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", options.screen, "-nolisten", "tcp"}, fds[1]);
  ::close(fds[1]);
  const std::string number = firstLine(fds[0]);
  ::close(fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  if (!options.windowManager || !programExists("openbox")) return;
  const std::string ready =
      (std::filesystem::temp_directory_path() / ("lunvik-openbox-" + std::to_string(::getpid()) + name_)).string();
  std::filesystem::remove(ready);
  // Openbox names itself on the root window before it takes map requests; the command it runs once started is the
  // sign that it does, else a window mapped in between is never shown.
  windowManager_ = ChildProgram({"openbox", "--sm-disable", "--startup", "touch " + ready}, -1, {"DISPLAY=" + name_});
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  managed_ = std::filesystem::remove(ready);
  if (!managed_) windowManager_ = ChildProgram();
}

bool programExists(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

bool enterOwnMountNamespace() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace lunvik::testing

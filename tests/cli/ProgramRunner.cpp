/*
 * Runs a program in a forked child and gathers its standard output and standard error separately
 * until both end or the time limit kills it. Standard output comes through a pipe, standard error
 * through a second pipe or a pseudo-terminal whose near side the parent reads. One poll loop
 * drains both, so a child that fills one cannot stall while the parent waits on the other. The
 * exit status is collected inside the loop when a terminal is used, otherwise after it.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "common/UniqueFd.h"
#include "support/ExecArguments.h"

namespace lunvik::testing {

namespace {

// Only a hung program is stopped by this; it is no measure of speed.
constexpr auto kHangLimit = std::chrono::seconds(120);

void makePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  readEnd.reset(fds[0]);
  writeEnd.reset(fds[1]);
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, bool stderrOnTerminal) {
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  const ExecArguments exec(std::move(argStrings), env);

  UniqueFd outRead, outWrite, errRead, errWrite;
  makePipe(outRead, outWrite);
  std::string terminalName;
  if (stderrOnTerminal) {
    errRead.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (errRead.get() < 0 || ::grantpt(errRead.get()) != 0 || ::unlockpt(errRead.get()) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    terminalName = ::ptsname(errRead.get());
  } else {
    makePipe(errRead, errWrite);
  }

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::strerror(errno));
  if (pid == 0) {
    int errFd = errWrite.get();
    // A new session has no terminal yet, so the open below, made without O_NOCTTY, gives the child
    // this one as its controlling terminal on Linux.
    if (stderrOnTerminal) {
      ::setsid();
      errFd = ::open(terminalName.c_str(), O_RDWR);
    }
    const int nullFd = ::open("/dev/null", O_RDONLY);
    // The copies dup2 makes do not carry O_CLOEXEC, so they outlive execve. The caller sees a
    // failed setup as status 126 and a failed execve as 127.
    if (errFd < 0 || nullFd < 0 || ::dup2(nullFd, 0) < 0 || ::dup2(outWrite.get(), 1) < 0 || ::dup2(errFd, 2) < 0) {
      ::_exit(126);
    }
    ::execve(program.c_str(), exec.argv(), exec.envp());
    ::_exit(127);
  }
  // The parent must drop its own write ends: while it held one, the read on that pipe would never
  // report end of file.
  outWrite.reset();
  errWrite.reset();

  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
  bool outOpen = true;
  bool errOpen = true;
  int status = 0;
  bool exited = false;
  while (outOpen || errOpen) {
    pollfd fds[2] = {{outRead.get(), POLLIN, 0}, {errRead.get(), POLLIN, 0}};
    // The 200 ms limit brings the loop round to the exit and deadline checks even when the child
    // prints nothing.
    const int ready = ::poll(fds, 2, 200);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      bool& open = i == 0 ? outOpen : errOpen;
      if (!open || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        open = false;  // end of file; a pseudo-terminal says EIO once the child has closed it
      }
    }
    // The child holds no other copy of a terminal's far end, so once it has exited nothing more can come.
    if (!exited && stderrOnTerminal && ::waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
    }
    if (exited && stderrOnTerminal && ready == 0) errOpen = false;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      break;
    }
  }
  if (!exited) ::waitpid(pid, &status, 0);
  // A program killed at the time limit by SIGKILL, signal 9, reports 128 + 9 = 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace lunvik::testing

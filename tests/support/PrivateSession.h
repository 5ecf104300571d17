#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lunvik::testing {

// A program a test starts for itself (a bus, an X server, a window manager), ended and reaped with its owner.
class ChildProgram {
 public:
  ChildProgram() = default;
  // Starts the program with standard output and error on /dev/null; keepFd stays open in it under its own number,
  // and each of environment ("NAME=value") is added to what it inherits.
  explicit ChildProgram(const std::vector<std::string>& argv, int keepFd = -1,
                        const std::vector<std::string>& environment = {});
  ~ChildProgram();
  ChildProgram(ChildProgram&& other) noexcept;
  ChildProgram& operator=(ChildProgram&& other) noexcept;
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A session bus of the test's own, gone with it.
class PrivateBus {
 public:
  PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  ~PrivateBus();

  // The bus's address for DBUS_SESSION_BUS_ADDRESS; empty when dbus-daemon did not start.
  const std::string& address() const { return address_; }

 private:
  std::string folder_;
  ChildProgram daemon_;
  std::string address_;
};

// An X server of the test's own on a free display, and, where asked and installed, openbox managing its windows.
class PrivateDisplay {
 public:
  struct Options {
    std::string screen = "1280x800x24";
    bool windowManager = false;
  };
  PrivateDisplay() : PrivateDisplay(Options{}) {}
  explicit PrivateDisplay(const Options& options);

  // ":N" for DISPLAY; empty when Xvfb did not start.
  const std::string& name() const { return name_; }
  // Whether a window manager runs on it.
  bool managed() const { return managed_; }

 private:
  ChildProgram server_;
  ChildProgram windowManager_;
  std::string name_;
  bool managed_ = false;
};

// Whether the program is found on PATH.
bool programExists(const std::string& name);

// For a child between fork and exec (an agent under test): a mount namespace of its own, so that the mounts of tests
// running at the same time never reach it. Async-signal-safe; false where the kernel refused.
bool enterOwnMountNamespace();

}  // namespace lunvik::testing

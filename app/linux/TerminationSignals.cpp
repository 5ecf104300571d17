/*
 * Turns SIGTERM and SIGINT into a call of quit on the Qt event loop. The handler writes a byte to
 * a pipe, and a notifier on the read end runs quit outside signal context, where ordinary code is
 * allowed.
 */
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>

#include "common/UniqueFd.h"

namespace lunvik {

namespace {

// The handler may only write to a descriptor: the main loop reads the other end.
int writeEnd = -1;

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
}

class SignalPipe final : public TerminationSignals {
 public:
  SignalPipe(UniqueFd readEnd, UniqueFd writeEnd, std::function<void()> quit)
      : readEnd_(std::move(readEnd)), writeEnd_(std::move(writeEnd)), notifier_(readEnd_.get(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, std::move(quit));
  }
  // The default actions come back first, so that no later signal runs the handler once the
  // descriptor is cleared and the pipe closed.
  ~SignalPipe() override {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    writeEnd = -1;
  }

 private:
  UniqueFd readEnd_;
  UniqueFd writeEnd_;
  QSocketNotifier notifier_;
};

}  // namespace

std::unique_ptr<TerminationSignals> quitOnTerminationSignals(std::function<void()> quit) {
  int ends[2];
  // Non-blocking, so a full pipe cannot hang the handler. On failure the signals keep their
  // current handling.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  auto watcher = std::make_unique<SignalPipe>(UniqueFd(ends[0]), UniqueFd(ends[1]), std::move(quit));
  // Set before the handlers are installed: a signal may arrive at once.
  writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  return watcher;
}

}  // namespace lunvik

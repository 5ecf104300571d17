#include "device/linux/LinuxMountMonitor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/Log.h"

namespace lunvik {

LinuxMountMonitor::LinuxMountMonitor(IMainThread& mainThread, std::string mountInfoPath)
    : mainThread_(mainThread), table_(mountInfoPath), dispatcher_(std::make_shared<MountEventDispatcher>()) {
  mountInfo_ = UniqueFd(::open(mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (mountInfo_.valid()) wake_ = UniqueFd(::eventfd(0, EFD_CLOEXEC));
  if (!mountInfo_.valid() || !wake_.valid()) {
    LOG_ERROR("***Lunvik: unable to watch {}: {} in {}", mountInfoPath, std::strerror(errno), "LinuxMountMonitor");
    return;
  }
  // The table is read only after the file is open, so a change in between still raises the signal.
  MountTableRead initial = table_.read();
  if (initial.error) {
    // Without a first table every mount would look new at the first change.
    LOG_ERROR("***Lunvik: unable to read {} in {}", mountInfoPath, "LinuxMountMonitor");
    return;
  }
  tracker_.reset(std::move(initial.entries));
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (const std::system_error& e) {
    LOG_ERROR("***Lunvik: unable to start the mount watch thread: {} in {}", e.what(), "LinuxMountMonitor");
  }
}

LinuxMountMonitor::~LinuxMountMonitor() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // An eventfd write of 8 bytes cannot fail short of overflow, which one stop request never reaches.
    [[maybe_unused]] auto written = ::write(wake_.get(), &one, sizeof one);
    thread_.join();
  }
}

MountObservation LinuxMountMonitor::addObserver(MountObserver observer) {
  return dispatcher_->addObserver(std::move(observer));
}

void LinuxMountMonitor::watch() {
  pollfd fds[2] = {{mountInfo_.get(), POLLPRI, 0}, {wake_.get(), POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      LOG_ERROR("***Lunvik: poll failed: {} in {}", std::strerror(errno), "LinuxMountMonitor");
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents & POLLNVAL) return;
    if (fds[0].revents & (POLLPRI | POLLERR)) tableChanged();
  }
}

void LinuxMountMonitor::tableChanged() {
  MountTableRead now = table_.read();
  if (now.error) {
    // The next change compares with the last table that could be read.
    LOG_WARN("***Lunvik: unable to read the mount table after a change in {}", "LinuxMountMonitor");
    return;
  }
  std::vector<MountEvent> changes = tracker_.update(std::move(now.entries));
  if (changes.empty()) return;
  mainThread_.post([dispatcher = std::weak_ptr<MountEventDispatcher>(dispatcher_), changes = std::move(changes)] {
    for (const auto& event : changes) {
      auto alive = dispatcher.lock();
      if (!alive) return;
      alive->deliver(event);
    }
  });
}

}  // namespace lunvik

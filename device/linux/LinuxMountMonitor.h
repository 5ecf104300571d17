#pragma once

#include <memory>
#include <string>
#include <thread>

#include "common/IMainThread.h"
#include "common/UniqueFd.h"
#include "device/IMountMonitor.h"
#include "device/MountChangeTracker.h"
#include "device/MountEventDispatcher.h"
#include "device/linux/LinuxMountTable.h"

namespace lunvik {

// Watches a mountinfo file for the kernel's change signal (POLLPRI) on a thread of its own, which sleeps until the
// table changes. After each change it reads the table again and hands the mounts and unmounts it finds to the
// main thread as events.
class LinuxMountMonitor final : public IMountMonitor {
 public:
  // Starts at once. mainThread must outlive the monitor.
  LinuxMountMonitor(IMainThread& mainThread, std::string mountInfoPath);
  ~LinuxMountMonitor() override;
  LinuxMountMonitor(const LinuxMountMonitor&) = delete;
  LinuxMountMonitor& operator=(const LinuxMountMonitor&) = delete;

  MountObservation addObserver(MountObserver observer) override;
  bool isWatching() const override { return thread_.joinable(); }

 private:
  void watch();
  void tableChanged();

  IMainThread& mainThread_;
  LinuxMountTable table_;
  // Deliveries already queued on the main thread hold it weakly, so they lapse when the monitor ends.
  std::shared_ptr<MountEventDispatcher> dispatcher_;
  MountChangeTracker tracker_;
  UniqueFd mountInfo_;
  UniqueFd wake_;
  std::thread thread_;
};

}  // namespace lunvik

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceBackend.h"
#include "device/DockedRecorder.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountMonitor.h"
#include "device/IMountTable.h"
#include "device/VeyraDeviceScanner.h"

namespace lunvik {

// Finds docked recorders of the Tavo family: a mounted volume whose root holds one of the folders DSS_FLDA to
// DSS_FLDG (in any letter case) and which is no Veyra smart recorder. Judges the volumes mounted at start and every
// newly mounted one and tells its listener of each, once however often a mount is announced. Main thread only.
class DockedRecorderScanner final : public IDockedRecorders {
 public:
  // Null when no mount events are to be had, since then no docked recorder would ever be seen (logged). The
  // listener and the device layer must outlive the scanner; the recorders mounted already are reported before this
  // returns.
  static std::unique_ptr<DockedRecorderScanner> start(IDockedRecorderListener& listener, DeviceBackend& backend);
  static std::unique_ptr<DockedRecorderScanner> start(IDockedRecorderListener& listener, const IMountTable& mountTable,
                                                      IDeviceRegistry& registry, IMountMonitor& mountMonitor);

  DockedRecorderScanner(IDockedRecorderListener& listener, const IMountTable& mountTable, IDeviceRegistry& registry,
                        IMountMonitor& mountMonitor);
  DockedRecorderScanner(const DockedRecorderScanner&) = delete;
  DockedRecorderScanner& operator=(const DockedRecorderScanner&) = delete;

  std::vector<DockedRecorder> connectedRecorders() const override;

  void onMountEvent(const MountEvent& event);

 private:
  // A mount as the table names it: the same mount announced twice (at start and by its event) is one.
  struct Mount {
    std::uint64_t id = 0;
    std::string source;
    std::string path;
    auto operator<=>(const Mount&) const = default;
  };
  struct Reported {
    std::uint64_t connection = 0;  // counts connections from 1, for the log and the order of connectedRecorders
    DockedRecorder recorder;
  };

  // Reports the entry, whose volume holds a dictation folder, if it is a docked recorder not reported yet.
  void judge(const MountEntry& entry, const char* operation);

  IDockedRecorderListener& listener_;
  const IMountTable& mountTable_;
  IDeviceRegistry& registry_;
  VeyraDeviceScanner smartRecorders_;
  std::uint64_t connections_ = 0;
  std::map<Mount, Reported> reported_;
  MountObservation observation_;
};

}  // namespace lunvik

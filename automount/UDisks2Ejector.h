#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDBusConnection>
#include <QObject>

#include "device/RecorderEject.h"

namespace lunvik {

// Ejects a recorder through the UDisks2 service: unmounts every mounted file system of the disk a mount is on,
// then powers its drive off where the drive can be. What may be ejected, and when, is the caller's to judge
// (EjectPlanner). Main thread only.
class UDisks2Ejector : public QObject {
  Q_OBJECT

 public:
  // The outcome, and the service's own message for a refusal.
  using Done = std::function<void(EjectOutcome outcome, const std::string& message)>;

  // bus: the system bus, or a private one in tests.
  explicit UDisks2Ejector(QDBusConnection bus, QObject* parent = nullptr);

  // The disk of the file system mounted at mountRoot; done is called once, on the main thread. A file system the
  // service does not know, or a refusal, leaves every mount as it was up to that point.
  void eject(const std::string& mountRoot, Done done);

 private:
  struct Plan;
  void unmountNext(std::shared_ptr<Plan> plan);
  void powerOff(std::shared_ptr<Plan> plan);

  QDBusConnection bus_;
};

}  // namespace lunvik

#pragma once

#include <functional>
#include <map>
#include <set>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "common/ISettings.h"
#include "device/MountHold.h"

namespace lunvik {

// Mounts a newly attached recorder that nothing else mounts, through the UDisks2 service: a removable USB disk
// with a FAT or exFAT file system is mounted read-only, looked at, and kept only when it is a recorder. Does
// nothing while the user's setting is off. Main thread only.
class UDisks2RecorderMounter : public QObject {
  Q_OBJECT

 public:
  // bus: the system bus, or a private one in tests. hold, when given, keeps the mounts of each look from the
  // downloads until the look is over.
  UDisks2RecorderMounter(QDBusConnection bus, const ISettings& settings, MountHold* hold = nullptr,
                         QObject* parent = nullptr);

  // Follows the disks the service adds from now on; false when the bus is not connected (logged).
  bool start();

 signals:
  // The agent has done all it will with the file system at objectPath, whether it mounted it or not.
  void diskSettled(const QString& objectPath);

 private slots:
  void onInterfacesAdded(const QDBusMessage& message);
  void onInterfacesRemoved(const QDBusMessage& message);

 private:
  using Interfaces = std::map<QString, QVariantMap>;

  void addInterfaces(const QString& objectPath, const Interfaces& interfaces);
  void judgeNewDisks();
  void mountToLook(const QString& objectPath, const QString& device);
  void afterLook(const QString& objectPath, const QString& device, const QString& mountPath);
  void unmount(const QString& objectPath, const QString& device, bool thenMountWritable);
  void mountWritable(const QString& objectPath, const QString& device);
  void callFilesystem(const QString& objectPath, const QString& method, const QVariantMap& options,
                      std::function<void(const QDBusMessage&)> done);
  void settle(const QString& objectPath);

  QDBusConnection bus_;
  const ISettings& settings_;
  MountHold* hold_;
  std::set<QString> looking_;
  std::map<QString, Interfaces> objects_;
  // File systems already judged, or present before the agent looked: none is judged twice while it stays.
  std::set<QString> judged_;
};

}  // namespace lunvik

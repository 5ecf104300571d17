#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include "support/TempDir.h"

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;
Q_DECLARE_METATYPE(InterfaceMap)
Q_DECLARE_METATYPE(ManagedObjects)

namespace lunvik::testing {

inline const QString kUDisks2Root = "/org/freedesktop/UDisks2";

// The types the stand-in sends; once per program, before the first is sent.
inline void registerUDisks2Types() {
  qDBusRegisterMetaType<InterfaceMap>();
  qDBusRegisterMetaType<ManagedObjects>();
  qDBusRegisterMetaType<QByteArrayList>();
}

// A method and the "options" entry of its options.
using Call = std::pair<std::string, std::string>;
// Each disk's calls in order; the order between disks is the bus's.
using CallsByDisk = std::map<std::string, std::vector<Call>>;

struct FakeDisk {
  std::string name;  // the object's last component, and its device name
  std::string bus;
  bool removable = true;
  std::string idType = "vfat";
  std::vector<std::string> folders;  // in its root
  bool mounted = false;              // before the agent sees it
  bool mountedMeanwhile = false;     // by someone else, as the agent asks
};

// The disk service as far as the agent uses it: drives and their file systems, whose Mount hands out a folder
// holding the disk's contents. Records every Mount and Unmount.
class FakeUDisks2 final : public QDBusVirtualObject {
 public:
  explicit FakeUDisks2(QDBusConnection bus) : bus_(std::move(bus)) {
    bus_.registerVirtualObject(kUDisks2Root, this, QDBusConnection::SubPath);
    bus_.registerService("org.freedesktop.UDisks2");
  }

  // Exports a disk: its drive after its file system when driveLast, as the service may do.
  void add(const FakeDisk& disk, bool announce = true, bool driveLast = false) {
    disks_[disk.name] = disk;
    const auto contents = root_ / disk.name;
    for (const auto& folder : disk.folders) std::filesystem::create_directories(contents + "/" + folder);
    std::filesystem::create_directories(contents);
    if (disk.mounted) mounted_.insert(disk.name);
    if (!announce) return;
    if (!driveLast) announceObject(drivePath(disk.name));
    announceObject(blockPath(disk.name));
    if (driveLast) announceObject(drivePath(disk.name));
  }

  // Instead of handing out the disk's folder: mounts it for real and gives its path, or empty when that fails.
  std::function<std::string(const std::string& name, bool readOnly)> mountHook;
  // Called as each Mount succeeds, and at each Unmount.
  std::function<void(const std::string& name, const std::string& path)> onMounted;
  std::function<void(const std::string& name, const std::string& path)> unmountHook;
  // Called once a client has read the objects, so that a disk announced after it is new to that client.
  std::function<void()> onObjectsRead;

  const CallsByDisk& calls() const { return calls_; }
  const std::set<std::string>& mounted() const { return mounted_; }
  static QString blockPath(const std::string& name) {
    return kUDisks2Root + "/block_devices/" + QString::fromStdString(name);
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == "GetManagedObjects") {
      ManagedObjects objects;
      for (const auto& [name, disk] : disks_) {
        objects[QDBusObjectPath(drivePath(name))] = interfaces(drivePath(name));
        objects[QDBusObjectPath(blockPath(name))] = interfaces(blockPath(name));
      }
      connection.send(message.createReply(QVariant::fromValue(objects)));
      if (onObjectsRead) onObjectsRead();
      return true;
    }
    const std::string name = message.path().section('/', -1).toStdString();
    if (message.interface() != "org.freedesktop.UDisks2.Filesystem" || !disks_.count(name)) return false;
    const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
    calls_[name].emplace_back(message.member().toStdString(), options.value("options").toString().toStdString());
    if (message.member() == "Mount") {
      if (mounted_.count(name) || disks_[name].mountedMeanwhile) {
        mounted_.insert(name);
        connection.send(message.createErrorReply("org.freedesktop.UDisks2.Error.AlreadyMounted", "mounted"));
      } else {
        const std::string path =
            mountHook ? mountHook(name, options.value("options").toString() == "ro") : root_ / name;
        if (path.empty()) {
          connection.send(message.createErrorReply("org.freedesktop.UDisks2.Error.Failed", "mount failed"));
          return true;
        }
        mounted_.insert(name);
        mountPaths_[name] = path;
        if (onMounted) onMounted(name, path);
        connection.send(message.createReply(QString::fromStdString(path)));
      }
    } else {
      mounted_.erase(name);
      if (unmountHook) unmountHook(name, mountPaths_[name]);
      connection.send(message.createReply());
    }
    return true;
  }

 private:
  static QString drivePath(const std::string& name) { return kUDisks2Root + "/drives/" + QString::fromStdString(name); }

  InterfaceMap interfaces(const QString& path) const {
    const std::string name = path.section('/', -1).toStdString();
    const FakeDisk& disk = disks_.at(name);
    InterfaceMap result;
    if (path == drivePath(name)) {
      result["org.freedesktop.UDisks2.Drive"] = {{"ConnectionBus", QString::fromStdString(disk.bus)},
                                                 {"Removable", disk.removable},
                                                 {"MediaRemovable", disk.removable}};
      return result;
    }
    result["org.freedesktop.UDisks2.Block"] = {{"Device", QByteArray::fromStdString("/dev/" + name).append('\0')},
                                               {"Drive", QVariant::fromValue(QDBusObjectPath(drivePath(name)))},
                                               {"IdUsage", "filesystem"},
                                               {"IdType", QString::fromStdString(disk.idType)},
                                               {"HintIgnore", false},
                                               {"HintSystem", !disk.removable}};
    QByteArrayList mountPoints;
    if (mounted_.count(name)) mountPoints.append(QByteArray::fromStdString("/media/" + name).append('\0'));
    result["org.freedesktop.UDisks2.Filesystem"] = {{"MountPoints", QVariant::fromValue(mountPoints)}};
    return result;
  }

  void announceObject(const QString& path) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kUDisks2Root, "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
    signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(interfaces(path));
    bus_.send(signal);
  }

  QDBusConnection bus_;
  TempDir root_;
  std::map<std::string, FakeDisk> disks_;
  CallsByDisk calls_;
  std::set<std::string> mounted_;
  std::map<std::string, std::string> mountPaths_;
};

}  // namespace lunvik::testing

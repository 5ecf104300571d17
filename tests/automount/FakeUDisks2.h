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
#include <QProcess>

#include "automount/UDisks2Types.h"
#include "support/TempDir.h"

using InterfaceMap = UDisks2Interfaces;
using ManagedObjects = UDisks2Objects;

namespace lunvik::testing {

inline const QString kUDisks2Root = "/org/freedesktop/UDisks2";

// The types the stand-in sends; once per program, before the first is sent.
inline void registerUDisks2Types() { lunvik::registerUDisks2Types(); }

// A private message bus of the test's own, gone with it.
class PrivateBus {
 public:
  PrivateBus() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead()) {
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
  }
  ~PrivateBus() {
    daemon_.kill();
    daemon_.waitForFinished();
  }
  const QString& address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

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
  std::string drive{};               // the drive's name when it holds more than this file system
  bool canPowerOff = true;
  bool busy = false;        // Unmount is refused: a program has files open on it
  std::string mountPath{};  // where it is mounted before the agent sees it; /media/NAME when empty
};

// The disk service as far as the agent uses it: drives and their file systems, whose Mount hands out a folder
// holding the disk's contents. Records every Mount, Unmount and PowerOff (the last under its drive's name).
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
    if (disk.mounted) {
      mounted_.insert(disk.name);
      mountPaths_[disk.name] = disk.mountPath.empty() ? "/media/" + disk.name : disk.mountPath;
    }
    if (!announce) return;
    if (!driveLast) announceObject(drivePath(driveName(disk)));
    announceObject(blockPath(disk.name));
    if (driveLast) announceObject(drivePath(driveName(disk)));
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
        objects[QDBusObjectPath(drivePath(driveName(disk)))] = interfaces(drivePath(driveName(disk)));
        objects[QDBusObjectPath(blockPath(name))] = interfaces(blockPath(name));
      }
      connection.send(message.createReply(QVariant::fromValue(objects)));
      if (onObjectsRead) onObjectsRead();
      return true;
    }
    const std::string name = message.path().section('/', -1).toStdString();
    if (message.interface() == "org.freedesktop.UDisks2.Drive" && message.member() == "PowerOff") {
      calls_[name].emplace_back("PowerOff", "");
      connection.send(message.createReply());
      return true;
    }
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
    } else if (disks_[name].busy) {
      connection.send(
          message.createErrorReply("org.freedesktop.UDisks2.Error.DeviceBusy", "Error unmounting: target is busy"));
    } else {
      mounted_.erase(name);
      if (unmountHook) unmountHook(name, mountPaths_[name]);
      mountPaths_.erase(name);
      connection.send(message.createReply());
    }
    return true;
  }

 private:
  static QString drivePath(const std::string& name) { return kUDisks2Root + "/drives/" + QString::fromStdString(name); }
  static std::string driveName(const FakeDisk& disk) { return disk.drive.empty() ? disk.name : disk.drive; }

  InterfaceMap interfaces(const QString& path) const {
    const std::string name = path.section('/', -1).toStdString();
    InterfaceMap result;
    if (path.startsWith(kUDisks2Root + "/drives/")) {
      for (const auto& [diskName, disk] : disks_) {
        if (driveName(disk) != name) continue;
        result["org.freedesktop.UDisks2.Drive"] = {{"ConnectionBus", QString::fromStdString(disk.bus)},
                                                   {"Removable", disk.removable},
                                                   {"MediaRemovable", disk.removable},
                                                   {"CanPowerOff", disk.canPowerOff}};
      }
      return result;
    }
    const FakeDisk& disk = disks_.at(name);
    result["org.freedesktop.UDisks2.Block"] = {
        {"Device", QByteArray::fromStdString("/dev/" + name).append('\0')},
        {"Drive", QVariant::fromValue(QDBusObjectPath(drivePath(driveName(disk))))},
        {"IdUsage", "filesystem"},
        {"IdType", QString::fromStdString(disk.idType)},
        {"HintIgnore", false},
        {"HintSystem", !disk.removable}};
    QByteArrayList mountPoints;
    if (mounted_.count(name)) {
      const auto path = mountPaths_.find(name);
      mountPoints.append(
          QByteArray::fromStdString(path != mountPaths_.end() ? path->second : "/media/" + name).append('\0'));
    }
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

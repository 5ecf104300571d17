#include "automount/UDisks2RecorderMounter.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "common/MemorySettings.h"
#include "common/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;
Q_DECLARE_METATYPE(InterfaceMap)
Q_DECLARE_METATYPE(ManagedObjects)

namespace lunvik {
namespace {

const QString kRoot = "/org/freedesktop/UDisks2";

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
};

// The disk service as far as the agent uses it: drives and their file systems, whose Mount hands out a folder
// holding the disk's contents. Records every Mount and Unmount.
class FakeUDisks2 final : public QDBusVirtualObject {
 public:
  explicit FakeUDisks2(QDBusConnection bus) : bus_(std::move(bus)) {
    bus_.registerVirtualObject(kRoot, this, QDBusConnection::SubPath);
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

  const CallsByDisk& calls() const { return calls_; }
  const std::set<std::string>& mounted() const { return mounted_; }
  static QString blockPath(const std::string& name) { return kRoot + "/block_devices/" + QString::fromStdString(name); }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == "GetManagedObjects") {
      ManagedObjects objects;
      for (const auto& [name, disk] : disks_) {
        objects[QDBusObjectPath(drivePath(name))] = interfaces(drivePath(name));
        objects[QDBusObjectPath(blockPath(name))] = interfaces(blockPath(name));
      }
      connection.send(message.createReply(QVariant::fromValue(objects)));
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
        mounted_.insert(name);
        connection.send(message.createReply(QString::fromStdString(root_ / name)));
      }
    } else {
      mounted_.erase(name);
      connection.send(message.createReply());
    }
    return true;
  }

 private:
  static QString drivePath(const std::string& name) { return kRoot + "/drives/" + QString::fromStdString(name); }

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
    QDBusMessage signal = QDBusMessage::createSignal(kRoot, "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
    signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(interfaces(path));
    bus_.send(signal);
  }

  QDBusConnection bus_;
  testing::TempDir root_;
  std::map<std::string, FakeDisk> disks_;
  CallsByDisk calls_;
  std::set<std::string> mounted_;
};

const FakeDisk kRecorder{"sdb1", "usb", true, "vfat", {"DSS_FLDA"}};
const FakeDisk kStick{"sdc1", "usb", true, "vfat", {"Photos"}};
const FakeDisk kInternal{"sda2", "", false, "ext4", {"DSS_FLDA"}};
const FakeDisk kFixedUsb{"sdd1", "usb", false, "vfat", {"DSS_FLDA"}};
const FakeDisk kExfatRecorder{"sde1", "usb", true, "exfat", {"Android/data/com.speech/files/dictations"}};

class UDisks2RecorderMounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ManagedObjects>();
    qDBusRegisterMetaType<QByteArrayList>();
    ASSERT_FALSE(bus_.address().isEmpty()) << "no dbus-daemon";
    service_ = std::make_unique<FakeUDisks2>(QDBusConnection::connectToBus(bus_.address(), "service"));
    settings_.setBool(settings::kMountUnmountedRecorders, true);
  }
  void TearDown() override {
    mounter_.reset();
    service_.reset();
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("service");
  }

  void startMounter() {
    mounter_ =
        std::make_unique<UDisks2RecorderMounter>(QDBusConnection::connectToBus(bus_.address(), "client"), settings_);
    QObject::connect(mounter_.get(), &UDisks2RecorderMounter::diskSettled, [this](const QString& path) {
      settled_.insert(path.section('/', -1).toStdString());
      if (loop_ && std::includes(settled_.begin(), settled_.end(), awaited_.begin(), awaited_.end())) loop_->quit();
    });
    ASSERT_TRUE(mounter_->start());
  }

  // Runs the event loop until the agent is done with every disk named; a hang fails instead of blocking the run.
  void waitUntilSettled(const std::set<std::string>& names) {
    if (std::includes(settled_.begin(), settled_.end(), names.begin(), names.end())) return;
    QEventLoop loop;
    awaited_ = names;
    loop_ = &loop;
    QTimer::singleShot(30000, &loop, [&] {
      ADD_FAILURE() << "the agent never settled every disk";
      loop.quit();
    });
    loop.exec();
    loop_ = nullptr;
  }

  PrivateBus bus_;
  MemorySettings settings_;
  std::unique_ptr<FakeUDisks2> service_;
  std::unique_ptr<UDisks2RecorderMounter> mounter_;
  std::set<std::string> settled_;
  std::set<std::string> awaited_;
  QEventLoop* loop_ = nullptr;
};

TEST_F(UDisks2RecorderMounterTest, OnlyARemovableUsbRecorderIsMountedAndOnlyItStays) {
  // Present before the agent looked: not the agent's to mount.
  service_->add({"sdf1", "usb", true, "vfat", {"DSS_FLDB"}}, false);
  testing::LogCapture log;
  startMounter();
  service_->add(kRecorder, true, true);
  service_->add(kStick);
  service_->add(kInternal);
  service_->add(kFixedUsb);
  service_->add(kExfatRecorder);
  service_->add({"sdg1", "usb", true, "vfat", {"DSS_FLDA"}, true});
  service_->add({"sdh1", "usb", true, "vfat", {"DSS_FLDA"}, false, true});
  waitUntilSettled({"sdb1", "sdc1", "sda2", "sdd1", "sde1", "sdg1", "sdh1"});

  const CallsByDisk expected = {
      {"sdb1", {{"Mount", "ro"}}},
      {"sdc1", {{"Mount", "ro"}, {"Unmount", ""}}},
      {"sde1", {{"Mount", "ro"}}},
      {"sdh1", {{"Mount", "ro"}}},
  };
  EXPECT_EQ(service_->calls(), expected);
  // sdg1 and sdh1 were mounted by someone else.
  EXPECT_EQ(service_->mounted(), (std::set<std::string>{"sdb1", "sde1", "sdg1", "sdh1"}));
  EXPECT_TRUE(log.contains("Mounting /dev/sdb1 read-only to look for a recorder"));
  EXPECT_TRUE(log.contains("No recorder on /dev/sdc1: unmounting it"));
  EXPECT_TRUE(log.contains("Left /dev/sdh1 alone: mounted by someone else"));
  EXPECT_TRUE(log.contains("Not mounting /dev/sdd1: not removable"));
}

TEST_F(UDisks2RecorderMounterTest, ARecorderWhoseFilesAreToBeDeletedIsRemountedWritable) {
  settings_.setBool(settings::kDeleteFilesAfterDownload, true);
  startMounter();
  service_->add(kRecorder);
  service_->add(kStick);
  waitUntilSettled({"sdb1", "sdc1"});

  const CallsByDisk expected = {
      {"sdb1", {{"Mount", "ro"}, {"Unmount", ""}, {"Mount", "rw"}}},
      {"sdc1", {{"Mount", "ro"}, {"Unmount", ""}}},
  };
  EXPECT_EQ(service_->calls(), expected);
  EXPECT_EQ(service_->mounted(), std::set<std::string>{"sdb1"});
}

TEST_F(UDisks2RecorderMounterTest, NothingIsMountedWhileTheSettingIsOff) {
  settings_.setBool(settings::kMountUnmountedRecorders, false);
  startMounter();
  service_->add(kRecorder);
  service_->add(kExfatRecorder);
  waitUntilSettled({"sdb1", "sde1"});
  EXPECT_TRUE(service_->calls().empty());
  EXPECT_TRUE(service_->mounted().empty());
}

}  // namespace
}  // namespace lunvik

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

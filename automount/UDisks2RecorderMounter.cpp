/*
 * Keeps a local copy of the disk service's object tree, fed by one full listing and then by its
 * added and removed signals, and judges each file system in it once its drive is known as well.
 * One that passes goes through a chain of asynchronous calls: mount read-only, look, then keep,
 * unmount, or unmount and mount writable. Each step starts from the reply to the one before, so
 * the main thread does not wait on the service. The branches of the chain end in settle(), which
 * gives back the hold taken for the look and emits diskSettled.
 */
#include "automount/UDisks2RecorderMounter.h"

#include <utility>

#include <QByteArrayList>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "automount/UDisks2Types.h"
#include "common/Log.h"
#include "common/SettingsKeys.h"
#include "device/RecorderMountPolicy.h"

namespace lunvik {
namespace {

using udisks2::kBlock;
using udisks2::kDrive;
using udisks2::kFilesystem;
using udisks2::kRoot;
using udisks2::kService;
using udisks2::text;

const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kAlreadyMounted = QStringLiteral("org.freedesktop.UDisks2.Error.AlreadyMounted");

// Reads an a{sa{sv}} in place, so that it serves both a signal's argument and an entry of the managed objects.
std::map<QString, QVariantMap> readInterfaces(const QDBusArgument& argument) {
  // The read position belongs to the argument, so reading moves it on for the caller too: it must
  // stand at the inner map on entry and stands just behind it on return. Each begin call needs its
  // matching end, or the reads that follow start at the wrong level.
  std::map<QString, QVariantMap> interfaces;
  argument.beginMap();
  while (!argument.atEnd()) {
    QString name;
    QVariantMap properties;
    argument.beginMapEntry();
    argument >> name >> properties;
    argument.endMapEntry();
    interfaces[name] = properties;
  }
  argument.endMap();
  return interfaces;
}

// QtDBus hands over a nested array as a QDBusArgument, a plain one already converted.
QByteArrayList byteArrays(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QByteArrayList>(value.value<QDBusArgument>());
  // A missing property gives an empty list, which judgeNewDisks() takes as not mounted.
  return value.value<QByteArrayList>();
}

// For log lines only; the calls to the service go by object path. The service closes the name with
// a NUL, which would otherwise end up in the log: the 10 bytes of "/dev/sdb1" and its NUL become 9
// characters. Without a name the object path stands in.
QString deviceName(const QVariantMap& block, const QString& objectPath) {
  QByteArray device = block.value(QStringLiteral("Device")).toByteArray();
  while (device.endsWith('\0')) device.chop(1);
  return device.isEmpty() ? objectPath : QString::fromUtf8(device);
}

}  // namespace

UDisks2RecorderMounter::UDisks2RecorderMounter(QDBusConnection bus, const ISettings& settings, MountHold* hold,
                                               QObject* parent)
    : QObject(parent), bus_(std::move(bus)), settings_(settings), hold_(hold) {}

// True means only that the listing has been asked for. Its reply comes later, through the event
// loop, and a failed listing is logged there without ending the signal subscriptions.
bool UDisks2RecorderMounter::start() {
  if (!bus_.isConnected()) {
    if (settings_.boolValue(settings::kMountUnmountedRecorders))
      LOG_WARN("Disk service unavailable: recorders left unmounted stay so ({})", text(bus_.lastError().message()));
    return false;
  }
  // Subscribed before the listing is requested: a disk attached between the two would otherwise be
  // in neither.
  bus_.connect(kService, kRoot, kObjectManager, QStringLiteral("InterfacesAdded"), this,
               SLOT(onInterfacesAdded(QDBusMessage)));
  bus_.connect(kService, kRoot, kObjectManager, QStringLiteral("InterfacesRemoved"), this,
               SLOT(onInterfacesRemoved(QDBusMessage)));
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kRoot, kObjectManager, "GetManagedObjects");
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    // A reply type without parameters checks no signature, so the message is tested by hand for an
    // error and for a missing argument before it is read.
    const QDBusMessage reply = QDBusPendingReply<>(*finished).reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      // Most desktops and servers have no use for the service: only its absence while the user wants it is news.
      if (settings_.boolValue(settings::kMountUnmountedRecorders))
        LOG_WARN("Disk service unavailable: recorders left unmounted stay so ({})", text(reply.errorMessage()));
      return;
    }
    const auto argument = reply.arguments().first().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
      QDBusObjectPath path;
      argument.beginMapEntry();
      argument >> path;
      // The key has to be read first: this carries on from where the path ended and uses up the
      // rest of the entry.
      const auto interfaces = readInterfaces(argument);
      argument.endMapEntry();
      // Only disks attached from now on are the agent's to mount; one left unmounted before may be so on purpose.
      if (!objects_.count(path.path())) judged_.insert(path.path());
      addInterfaces(path.path(), interfaces);
    }
    argument.endMap();
    // Judged after the whole listing is in, so the order of its entries does not matter. What is
    // left to judge here are disks whose signal overtook the reply, for instance one whose drive
    // only the listing made known.
    judgeNewDisks();
  });
  return true;
}

void UDisks2RecorderMounter::onInterfacesAdded(const QDBusMessage& message) {
  const auto arguments = message.arguments();
  if (arguments.size() < 2) return;
  addInterfaces(arguments[0].value<QDBusObjectPath>().path(), readInterfaces(arguments[1].value<QDBusArgument>()));
  // Runs for any added object, not just a file system: it may be the drive that an earlier file
  // system is waiting for.
  judgeNewDisks();
}

// The signal names the interfaces that went, not necessarily all of the object's. The object
// itself is dropped with its last interface, and one that was not known is ignored.
void UDisks2RecorderMounter::onInterfacesRemoved(const QDBusMessage& message) {
  const auto arguments = message.arguments();
  if (arguments.size() < 2) return;
  const QString path = arguments[0].value<QDBusObjectPath>().path();
  const auto found = objects_.find(path);
  if (found == objects_.end()) return;
  for (const QString& name : arguments[1].toStringList()) {
    found->second.erase(name);
    // A disk attached again, or given a new file system, is judged afresh.
    if (name == kBlock || name == kFilesystem) judged_.erase(path);
  }
  if (found->second.empty()) objects_.erase(found);
}

void UDisks2RecorderMounter::addInterfaces(const QString& objectPath, const Interfaces& interfaces) {
  // Merged, not replaced: an object may gain its interfaces over several signals. An interface
  // that comes again has its properties replaced as a whole.
  auto& known = objects_[objectPath];
  for (const auto& [name, properties] : interfaces) known[name] = properties;
}

// Goes over all known objects each time, and can be called at any point: those already judged are
// passed over, and those still incomplete are left for a later call.
void UDisks2RecorderMounter::judgeNewDisks() {
  for (const auto& [path, interfaces] : objects_) {
    if (judged_.count(path) || !interfaces.count(kBlock) || !interfaces.count(kFilesystem)) continue;
    const QVariantMap& block = interfaces.at(kBlock);
    // The service gives "/" for a block device without a drive. Such a one is judged at once, with
    // the drive's facts left at their defaults, since no drive object will come for it.
    const QString drivePath = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    const auto drive = objects_.find(drivePath);
    const bool hasDrive = !drivePath.isEmpty() && drivePath != QStringLiteral("/");
    // The drive's object may come after its file system's: judged once both are known.
    if (hasDrive && (drive == objects_.end() || !drive->second.count(kDrive))) continue;
    // Marked before the setting is read, so a disk attached while the setting is off stays
    // unmounted when the setting is turned on later, until it is attached again.
    judged_.insert(path);
    if (!settings_.boolValue(settings::kMountUnmountedRecorders)) {
      emit diskSettled(path);
      continue;
    }

    DiskFacts facts;
    if (hasDrive) {
      const QVariantMap& driveProperties = drive->second.at(kDrive);
      facts.connectionBus = text(driveProperties.value(QStringLiteral("ConnectionBus")).toString());
      facts.removable = driveProperties.value(QStringLiteral("Removable")).toBool() ||
                        driveProperties.value(QStringLiteral("MediaRemovable")).toBool();
    }
    facts.idUsage = text(block.value(QStringLiteral("IdUsage")).toString());
    facts.idType = text(block.value(QStringLiteral("IdType")).toString());
    facts.hintIgnore = block.value(QStringLiteral("HintIgnore")).toBool();
    facts.hintSystem = block.value(QStringLiteral("HintSystem")).toBool();
    // As reported when the interface was added, since property changes are not followed. A mount
    // made in the meantime shows as the AlreadyMounted error in mountToLook().
    facts.mounted = !byteArrays(interfaces.at(kFilesystem).value(QStringLiteral("MountPoints"))).isEmpty();
    const QString device = deviceName(block, path);
    const MountVerdict verdict = judgeDisk(facts);
    if (verdict != MountVerdict::kTry) {
      LOG_INFO("Not mounting {}: {}", text(device), describe(verdict));
      emit diskSettled(path);
      continue;
    }
    mountToLook(path, device);
  }
}

// The hold is taken once per object path, however often the path is entered, and is kept through a
// remount until settle(). Without a MountHold, looking_ stays empty.
void UDisks2RecorderMounter::mountToLook(const QString& objectPath, const QString& device) {
  LOG_INFO("Mounting {} read-only to look for a recorder", text(device));
  // A download started on the look's mount would lose it under its feet when the recorder is remounted writable.
  if (hold_ && looking_.insert(objectPath).second) hold_->hold();
  callFilesystem(objectPath, QStringLiteral("Mount"), {{QStringLiteral("options"), QStringLiteral("ro")}},
                 [this, objectPath, device](const QDBusMessage& reply) {
                   if (reply.type() == QDBusMessage::ErrorMessage) {
                     // Someone else, such as the desktop, was faster. That mount is not looked at
                     // or unmounted here, as it is not the agent's own.
                     if (reply.errorName() == kAlreadyMounted) {
                       LOG_INFO("Left {} alone: mounted by someone else", text(device));
                     } else {
                       LOG_WARN("Could not mount {}: {}", text(device), text(reply.errorMessage()));
                     }
                     settle(objectPath);
                     return;
                   }
                   afterLook(objectPath, device, reply.arguments().value(0).toString());
                 });
}

// The delete setting is read now, after the look, so a change made while the mount was under way
// still counts. Only the read-only case settles here; the other two settle when their last reply
// is in.
void UDisks2RecorderMounter::afterLook(const QString& objectPath, const QString& device, const QString& mountPath) {
  const bool recorder = holdsRecorderFolders(mountPath.toStdString());
  switch (decideAfterLook(recorder, settings_.boolValue(settings::kDeleteFilesAfterDownload))) {
    case AfterLook::kUnmount:
      LOG_INFO("No recorder on {}: unmounting it", text(device));
      unmount(objectPath, device, false);
      return;
    case AfterLook::kKeepReadOnly:
      LOG_INFO("Recorder on {}: kept mounted read-only at {}", text(device), text(mountPath));
      settle(objectPath);
      return;
    case AfterLook::kRemountReadWrite:
      // Its files are to be deleted after the download: the recorder needs to take changes.
      LOG_INFO("Recorder on {}: remounting it writable", text(device));
      unmount(objectPath, device, true);
      return;
  }
}

// A failed unmount ends the chain, even when a writable mount was to follow, as the file system is
// then still mounted.
void UDisks2RecorderMounter::unmount(const QString& objectPath, const QString& device, bool thenMountWritable) {
  callFilesystem(objectPath, QStringLiteral("Unmount"), {},
                 [this, objectPath, device, thenMountWritable](const QDBusMessage& reply) {
                   if (reply.type() == QDBusMessage::ErrorMessage) {
                     LOG_ERROR("Could not unmount {}: {}", text(device), text(reply.errorMessage()));
                     settle(objectPath);
                   } else if (thenMountWritable) {
                     mountWritable(objectPath, device);
                   } else {
                     settle(objectPath);
                   }
                 });
}

// Second half of the remount, started only once the unmount has succeeded. The hold from the look
// is still in force here and ends with this reply, whether the mount worked or not.
void UDisks2RecorderMounter::mountWritable(const QString& objectPath, const QString& device) {
  callFilesystem(objectPath, QStringLiteral("Mount"), {{QStringLiteral("options"), QStringLiteral("rw")}},
                 [this, objectPath, device](const QDBusMessage& reply) {
                   if (reply.type() == QDBusMessage::ErrorMessage) {
                     LOG_WARN("Could not mount {}: {}", text(device), text(reply.errorMessage()));
                   } else {
                     LOG_INFO("Recorder on {}: mounted at {}", text(device),
                              text(reply.arguments().value(0).toString()));
                   }
                   settle(objectPath);
                 });
}

// Hands done the raw reply, errors included, so each caller has to check for ErrorMessage before
// it reads a result.
void UDisks2RecorderMounter::callFilesystem(const QString& objectPath, const QString& method,
                                            const QVariantMap& options, std::function<void(const QDBusMessage&)> done) {
  QVariantMap withOptions = options;
  // The agent runs unattended: a password prompt for a recorder would stand in the user's way.
  withOptions.insert(QStringLiteral("auth.no_user_interaction"), true);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, objectPath, kFilesystem, method);
  call << withOptions;
  // Child of this object, which is also the context of the connection: once the mounter is
  // destroyed no reply is delivered, so the this captured in done is not used after its end.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [done = std::move(done)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            done(QDBusPendingReply<>(*finished).reply());
          });
}

void UDisks2RecorderMounter::settle(const QString& objectPath) {
  // The erase finds the path only if mountToLook() took a hold for it, which keeps holds and
  // releases in pairs. Released before the signal, so its receivers find this look's hold already
  // gone.
  if (hold_ && looking_.erase(objectPath)) hold_->release();
  emit diskSettled(objectPath);
}

}  // namespace lunvik

/*
 * Ejects a recorder over D-Bus through UDisks2 without blocking: it finds the disk behind a mount
 * point, unmounts that disk's mounted file systems one after another, then powers the drive off
 * where it can. A shared plan carries the state from eject through unmountNext to powerOff; each
 * reply starts the next step, and the callbacks' captured pointer keeps the plan alive in between.
 * A refused listing or unmount ends the chain, while a refused power-off still counts as
 * unmounted. The outcome is logged and handed to the caller in one place, the plan's finish.
 */
#include "automount/UDisks2Ejector.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

#include "ObjectManagerInterface.h"
#include "UDisks2Interfaces.h"
#include "automount/UDisks2Types.h"
#include "common/Log.h"

namespace lunvik {
namespace {

using udisks2::kBlock;
using udisks2::kDrive;
using udisks2::kFilesystem;
using udisks2::kRoot;
using udisks2::kService;
using udisks2::text;

// Paths compared as the kernel resolves them, so that a link to a mount still names it.
std::string resolved(const std::string& path) {
  // The error_code overload does not throw; a path that cannot be resolved is compared as it was
  // given.
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.lexically_normal().string();
}

// Empty when the block device belongs to no drive, which UDisks2 writes as "/", and also when the
// object has no block interface.
QString driveOf(const UDisks2Interfaces& interfaces) {
  const QString drive = interfaces.value(kBlock).value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
  return drive == QStringLiteral("/") ? QString() : drive;
}

// The service never asks the user for a password on the agent's behalf: a refusal is told instead.
QVariantMap unattended() { return {{QStringLiteral("auth.no_user_interaction"), true}}; }

}  // namespace

struct UDisks2Ejector::Plan {
  std::string mountRoot;
  Done done;
  // The file systems to unmount, in turn, with their device names for the log.
  QStringList filesystems;
  // Parallel to filesystems: both lists are filled and taken from together, so an index names the
  // same file system in each.
  QStringList devices;
  QString drive;
  // Stays false for a disk without a drive object, so the chain then ends at kUnmounted.
  bool canPowerOff = false;

  void finish(EjectOutcome outcome, const std::string& message = {}) {
    if (safeToUnplug(outcome)) {
      LOG_INFO("Ejected the recorder at {}: {}", mountRoot, describe(outcome));
    } else {
      LOG_WARN("Could not eject the recorder at {}: {} {}", mountRoot, describe(outcome), message);
    }
    // Emptied before the call, so the callback runs at most once even if it leads back here.
    if (done) std::exchange(done, nullptr)(outcome, message);
  }
};

UDisks2Ejector::UDisks2Ejector(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  // Qt can only unpack the nested reply of GetManagedObjects once its types are registered, so
  // this comes before any call.
  registerUDisks2Types();
}

void UDisks2Ejector::eject(const std::string& mountRoot, Done done) {
  auto plan = std::make_shared<Plan>();
  plan->mountRoot = mountRoot;
  plan->done = std::move(done);
  // Without a bus the callback runs before eject returns; otherwise it runs later, from the event
  // loop.
  if (!bus_.isConnected()) {
    plan->finish(EjectOutcome::kNoService, text(bus_.lastError().message()));
    return;
  }
  OrgFreedesktopDBusObjectManagerInterface manager(kService, kRoot, bus_);
  // The watcher is a child of the ejector, so a reply never reaches a destroyed one.
  auto* watcher = new QDBusPendingCallWatcher(manager.GetManagedObjects(), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, plan](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusPendingReply<UDisks2Objects> reply = *finished;
    if (reply.isError()) {
      const QDBusError error = reply.error();
      plan->finish(outcomeOfRefusal(text(error.name())), text(error.message()));
      return;
    }
    const UDisks2Objects objects = reply.value();
    const std::string wanted = resolved(plan->mountRoot);
    QString found;
    for (auto object = objects.begin(); object != objects.end() && found.isEmpty(); ++object) {
      for (const QString& point : mountPointsOf(object.value().value(kFilesystem))) {
        if (resolved(text(point)) == wanted) found = object.key().path();
      }
    }
    if (found.isEmpty()) {
      plan->finish(EjectOutcome::kUnknownMount);
      return;
    }
    plan->drive = driveOf(objects.value(QDBusObjectPath(found)));
    for (auto object = objects.begin(); object != objects.end(); ++object) {
      const UDisks2Interfaces& interfaces = object.value();
      // Two empty drives must not match, or every mounted file system without a drive would be
      // unmounted; without one, only the found object counts. With sdb1 and sdb2 mounted from one
      // stick, ejecting either takes both.
      const bool sameDisk =
          object.key().path() == found || (!plan->drive.isEmpty() && driveOf(interfaces) == plan->drive);
      if (!sameDisk || !interfaces.contains(kFilesystem) || mountPointsOf(interfaces.value(kFilesystem)).isEmpty()) {
        continue;
      }
      // UDisks2 sends the device path as bytes with a closing NUL, which would otherwise end up in
      // the log.
      QByteArray device = interfaces.value(kBlock).value(QStringLiteral("Device")).toByteArray();
      while (device.endsWith('\0')) device.chop(1);
      plan->filesystems.append(object.key().path());
      plan->devices.append(device.isEmpty() ? object.key().path() : QString::fromUtf8(device));
    }
    if (!plan->drive.isEmpty()) {
      plan->canPowerOff =
          objects.value(QDBusObjectPath(plan->drive)).value(kDrive).value(QStringLiteral("CanPowerOff")).toBool();
    }
    unmountNext(plan);
  });
}

// Handles one file system per call and is called again from its reply, so the drive is powered off
// only after the last unmount has succeeded.
void UDisks2Ejector::unmountNext(std::shared_ptr<Plan> plan) {
  if (plan->filesystems.isEmpty()) {
    powerOff(std::move(plan));
    return;
  }
  const QString path = plan->filesystems.takeFirst();
  const QString device = plan->devices.takeFirst();
  LOG_INFO("Unmounting {} to eject the recorder", text(device));
  OrgFreedesktopUDisks2FilesystemInterface filesystem(kService, path, bus_);
  auto* watcher = new QDBusPendingCallWatcher(filesystem.Unmount(unattended()), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, plan, device](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusPendingReply<> reply = *finished;
    // Something else may have unmounted it since the listing; that is the wanted state, so the
    // chain goes on.
    if (reply.isError() && !meansNotMounted(text(reply.error().name()))) {
      LOG_WARN("Could not unmount {}: {}", text(device), text(reply.error().message()));
      // The remaining file systems are left mounted, and those already unmounted are not mounted
      // again.
      plan->finish(outcomeOfRefusal(text(reply.error().name())), text(reply.error().message()));
      return;
    }
    unmountNext(plan);
  });
}

void UDisks2Ejector::powerOff(std::shared_ptr<Plan> plan) {
  if (!plan->canPowerOff) {
    plan->finish(EjectOutcome::kUnmounted);
    return;
  }
  OrgFreedesktopUDisks2DriveInterface drive(kService, plan->drive, bus_);
  auto* watcher = new QDBusPendingCallWatcher(drive.PowerOff(unattended()), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [plan](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusPendingReply<> reply = *finished;
    if (reply.isError()) {
      // Its file systems are unmounted and written out: unplugging it is safe all the same.
      LOG_WARN("Could not power off {}: {}", text(plan->drive), text(reply.error().message()));
      plan->finish(EjectOutcome::kUnmounted);
      return;
    }
    plan->finish(EjectOutcome::kEjected);
  });
}

}  // namespace lunvik

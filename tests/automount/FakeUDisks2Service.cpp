// Stands in for the disk service in the end-to-end tests: on the bus given, one removable USB disk with a FAT32
// file system holding a copy of a folder, announced once a client has read the objects. Its Mount mounts a real
// image, its Unmount unmounts it; it says "ready" on standard output once it serves, and ends when its standard
// input closes. Arguments: bus address, folder, image, mount path, and "mounted" for a disk mounted writable (by
// the desktop, say) before anyone asks.

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "FakeUDisks2.h"
#include "support/ScopedMount.h"

int main(int argc, char** argv) {
  using namespace lunvik::testing;
  if (argc != 5 && argc != 6) return 2;
  const bool mountedBefore = argc == 6 && std::string(argv[5]) == "mounted";
  const QCoreApplication app(argc, argv);
  registerUDisks2Types();
  const std::string folder = argv[2], image = argv[3], mountPath = argv[4];
  FakeUDisks2 service(QDBusConnection::connectToBus(QString::fromUtf8(argv[1]), "service"));
  std::optional<ScopedMount> mount;
  service.mountHook = [&](const std::string&, bool readOnly) {
    mount.reset();
    mount.emplace(ScopedMount::image(FileSystem::kFat32, folder, image, mountPath, readOnly));
    if (!mount->mounted()) std::fprintf(stderr, "mount failed: %s\n", mount->error().c_str());
    return mount->mounted() ? mountPath : std::string();
  };
  service.unmountHook = [&](const std::string&, const std::string&) { mount.reset(); };
  if (mountedBefore) {
    if (service.mountHook("sdb1", false).empty()) return 1;
    lunvik::testing::FakeDisk disk{"sdb1", "usb", true, "vfat", {}, true};
    disk.mountPath = mountPath;
    service.add(disk, false);
  }
  bool announced = mountedBefore;
  service.onObjectsRead = [&] {
    if (announced) return;
    announced = true;
    QTimer::singleShot(0, [&] { service.add({"sdb1", "usb", true, "vfat", {}}); });
  };
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) <= 0) QCoreApplication::quit();
  });
  std::puts("ready");
  std::fflush(stdout);
  const int status = QCoreApplication::exec();
  mount.reset();
  return status;
}

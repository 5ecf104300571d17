// One smart-recorder scan over a mount table of 50 entries, read by the Linux backend from a mountinfo file and a
// sysfs tree shaped like a desktop's: system disk, snap loops, virtual file systems, USB sticks, and the recorder
// last, so that every entry is examined.

#include <benchmark/benchmark.h>

#include <string>

#include "FakeSysfs.h"
#include "device/VeyraDeviceScanner.h"
#include "device/linux/LinuxMountTable.h"
#include "device/linux/SysfsRegistry.h"
#include "support/TempDir.h"

namespace {

using namespace lunvik;
using testing::FakeDisk;
using testing::mountInfoLine;

struct Desktop {
  Desktop() : sysfs(dir / "sys") {
    sysfs.addDisk(FakeDisk{"sda", "ATA", "Samsung SSD 870", std::nullopt, {"sda1", "sda2"}});
    int id = 1;
    std::string table = mountInfoLine(id++, "/dev/sda2", "/");
    table += mountInfoLine(id++, "/dev/sda1", "/boot/efi");
    for (int i = 0; i < 8; ++i) {
      const std::string loop = "loop" + std::to_string(i);
      std::filesystem::create_directories(dir / ("sys/devices/virtual/block/" + loop));
      std::filesystem::create_directory_symlink("../../devices/virtual/block/" + loop,
                                                dir / ("sys/class/block/" + loop));
      table += mountInfoLine(id++, "/dev/" + loop, "/snap/core/" + std::to_string(i), "ro", "squashfs", "ro");
    }
    const char* virtualKinds[] = {"proc", "sysfs", "devtmpfs", "tmpfs", "cgroup2", "securityfs", "debugfs"};
    for (int i = 0; i < 35; ++i) {
      const std::string kind = virtualKinds[i % 7];
      table += mountInfoLine(id++, kind, "/run/virtual/" + kind + std::to_string(i), "rw", kind, "rw");
    }
    const char* sticks[] = {"sdb", "sdc", "sdd", "sde"};
    for (const char* stick : sticks) {
      sysfs.addDisk(FakeDisk{stick, "SanDisk", "Cruzer Blade", "Cruzer Blade", {std::string(stick) + "1"}});
      table += mountInfoLine(id++, std::string("/dev/") + stick + "1", std::string("/media/ann/") + stick, "rw", "vfat",
                             "rw");
    }
    sysfs.addDisk(FakeDisk{"sdf", "Norvane", "Veyra", "Veyra VRX5300", {"sdf1"}});
    table += mountInfoLine(id++, "/dev/sdf1", "/media/ann/VRX5300", "rw", "vfat", "rw");
    testing::writeFile(dir / "mountinfo", table);
  }

  testing::TempDir dir;
  testing::FakeSysfs sysfs;
};

void BM_GetVeyraDeviceInfo50Entries(benchmark::State& state) {
  Desktop desktop;
  LinuxMountTable table(desktop.dir / "mountinfo");
  SysfsRegistry registry(desktop.dir / "sys", desktop.dir / "dev");
  VeyraDeviceScanner scanner(table, registry);
  if (table.read().entries.size() != 50 || !scanner.getVeyraDeviceInfo()) {
    state.SkipWithError("the fake desktop is not as intended");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(scanner.getVeyraDeviceInfo());
}
BENCHMARK(BM_GetVeyraDeviceInfo50Entries)->Unit(benchmark::kMicrosecond);

// The mountinfo reading alone, to tell its share of the scan.
void BM_ReadMountTable50Entries(benchmark::State& state) {
  Desktop desktop;
  LinuxMountTable table(desktop.dir / "mountinfo");
  for (auto _ : state) benchmark::DoNotOptimize(table.read());
}
BENCHMARK(BM_ReadMountTable50Entries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

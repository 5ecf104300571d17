#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/IDeviceConnected.h"
#include "device/IDeviceRegistry.h"
#include "device/IMountTable.h"

namespace lunvik::testing {

class FakeMountTable final : public IMountTable {
 public:
  MountTableRead read() const override {
    ++reads;
    return result;
  }
  FakeMountTable& add(std::string source, std::string mountPath, bool readOnly = false) {
    result.entries.push_back(MountEntry{result.entries.size() + 1, std::move(source), std::move(mountPath), readOnly});
    return *this;
  }

  MountTableRead result;
  mutable int reads = 0;
};

// A registry whose disks are named by the test: sources map to disk names, disks to registry objects.
class FakeRegistry final : public IDeviceRegistry {
 public:
  struct Disk {
    std::optional<std::string> name;
    std::optional<std::string> path;
  };

  std::int32_t openMainPort() override { return mainPortCode; }
  bool makeUsbDeviceMatching() override { return usbMatching; }
  std::int32_t queryUsbDevices() override { return usbQueryCode; }

  std::optional<std::string> wholeDiskName(const std::string& source) override {
    auto it = diskOfSource.find(source);
    if (it == diskOfSource.end()) return std::nullopt;
    return it->second;
  }
  std::optional<DiskMatching> makeDiskMatching(const std::string& diskName) override {
    if (unmatchable.contains(diskName)) return std::nullopt;
    return DiskMatching{diskName};
  }
  std::unique_ptr<IRegistryEntry> findService(const DiskMatching& matching) override {
    auto it = disks.find(matching.diskName);
    if (it == disks.end()) return nullptr;
    return std::make_unique<Entry>(it->second);
  }
  std::optional<std::string> usbProductName(const std::string& source) override {
    auto it = products.find(source);
    if (it == products.end()) return std::nullopt;
    return it->second;
  }
  bool isBlockDeviceReadOnly(const std::string& source) override { return readOnlySources.contains(source); }

  // A disk named like a smart recorder, with a registry path holding the model.
  FakeRegistry& addRecorder(const std::string& source, const std::string& disk, const std::string& model) {
    diskOfSource[source] = disk;
    disks[disk] = Disk{"Norvane Veyra Media", "IOService:/usb/Veyra " + model + "@1/" + disk};
    return *this;
  }

  std::int32_t mainPortCode = 0;
  bool usbMatching = true;
  std::int32_t usbQueryCode = 0;
  std::map<std::string, std::string> diskOfSource;
  std::set<std::string> unmatchable;
  std::map<std::string, Disk> disks;
  std::map<std::string, std::string> products;
  std::set<std::string> readOnlySources;

 private:
  class Entry final : public IRegistryEntry {
   public:
    explicit Entry(Disk disk) : disk_(std::move(disk)) {}
    std::optional<std::string> name() const override { return disk_.name; }
    std::optional<std::string> path(std::string_view plane) const override {
      if (plane != "IOService") return std::nullopt;
      return disk_.path;
    }

   private:
    Disk disk_;
  };
};

class RecordingListener final : public IDeviceConnected {
 public:
  void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) override {
    calls.emplace_back(volumePath, deviceType);
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

}  // namespace lunvik::testing

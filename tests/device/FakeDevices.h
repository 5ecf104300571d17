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

  RegistryStatus status() override { return registryStatus; }

  DiskRecord diskBehind(const std::string& source) override {
    auto it = diskOfSource.find(source);
    if (it == diskOfSource.end()) return {};
    const std::string& disk = it->second;
    if (unmatchable.contains(disk)) return {disk, false, std::nullopt};
    auto found = disks.find(disk);
    return {disk, true, found == disks.end() ? std::nullopt : found->second.name};
  }
  std::optional<std::string> registryPath(const std::string& diskName) override {
    pathsAsked.push_back(diskName);
    auto found = disks.find(diskName);
    if (found == disks.end()) return std::nullopt;
    return found->second.path;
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

  RegistryStatus registryStatus;
  std::map<std::string, std::string> diskOfSource;
  std::set<std::string> unmatchable;
  std::map<std::string, Disk> disks;
  std::map<std::string, std::string> products;
  std::set<std::string> readOnlySources;
  std::vector<std::string> pathsAsked;
};

class RecordingListener final : public IDeviceConnected {
 public:
  void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) override {
    calls.emplace_back(volumePath, deviceType);
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

}  // namespace lunvik::testing

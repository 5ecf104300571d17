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

// A device tree whose disks are named by the test: sources map to disk names, disks to their vendor and model.
class FakeRegistry final : public IDeviceRegistry {
 public:
  RegistryStatus status() override { return registryStatus; }

  DiskRecord diskBehind(const std::string& source) override {
    auto it = diskOfSource.find(source);
    if (it == diskOfSource.end()) return {};
    const std::string& disk = it->second;
    auto found = disks.find(disk);
    return {disk, found == disks.end() ? std::nullopt : found->second};
  }
  std::optional<std::string> usbProductName(const std::string& source) override {
    productsAsked.push_back(source);
    auto it = products.find(source);
    if (it == products.end()) return std::nullopt;
    return it->second;
  }
  bool isBlockDeviceReadOnly(const std::string& source) override { return readOnlySources.contains(source); }

  // A disk named like a smart recorder, on a USB device whose product holds the model.
  FakeRegistry& addRecorder(const std::string& source, const std::string& disk, const std::string& model) {
    diskOfSource[source] = disk;
    disks[disk] = "Norvane Veyra";
    products[source] = "Veyra " + model;
    return *this;
  }

  RegistryStatus registryStatus;
  std::map<std::string, std::string> diskOfSource;
  std::map<std::string, std::optional<std::string>> disks;  // disk name: vendor and model
  std::map<std::string, std::string> products;              // mount source: USB product
  std::set<std::string> readOnlySources;
  std::vector<std::string> productsAsked;
};

class RecordingListener final : public IDeviceConnected {
 public:
  void onVeyraConnected(const std::string& volumePath, const std::string& deviceType) override {
    calls.emplace_back(volumePath, deviceType);
  }
  std::vector<std::pair<std::string, std::string>> calls;
};

}  // namespace lunvik::testing

#pragma once

#include <string>
#include <vector>

namespace lunvik {

// A docked recorder whose storage is mounted, as the scanner found it.
struct DockedRecorder {
  std::string name;       // the USB product string, else the volume's folder name
  std::string mountPath;  // exactly as the mount table reports it
  bool writeProtected = false;

  friend bool operator==(const DockedRecorder&, const DockedRecorder&) = default;
};

// Told of each docked recorder when its storage is newly mounted, and once at start of each mounted already. Called
// on the main thread.
class IDockedRecorderListener {
 public:
  virtual ~IDockedRecorderListener() = default;
  virtual void onDockedRecorder(const DockedRecorder& recorder) = 0;
};

// The docked recorders reported whose mount is still in the mount table, in the order they were reported.
class IDockedRecorders {
 public:
  virtual ~IDockedRecorders() = default;
  virtual std::vector<DockedRecorder> connectedRecorders() const = 0;
};

}  // namespace lunvik

#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace lunvik::testing {

// A network folder as an office has one, served on loopback by a real server and mounted through a FUSE client (this
// kernel has no CIFS): Samba reached through smbnetfs, or sshd reached through sshfs. Everything they need (their
// configurations, keys, logs, the served folder) lives in the work folder given. Needs root.
//
// Call enterOwnNetwork first: the servers then listen on their usual ports of a loopback nobody else uses, and the
// network can be dropped there without touching the machine's.
class NetworkShare {
 public:
  enum class Kind { kSamba, kSsh };

  // Empty when this machine can serve and mount the kind (root, the server, the client, FUSE); else why not.
  static std::string unavailable(Kind kind);
  // Starts the server and mounts the share; check error() afterwards. The client gives up on a server that no
  // longer answers after about a second, as its user's mount options would have it do.
  static std::unique_ptr<NetworkShare> start(Kind kind, const std::string& workFolder);

  NetworkShare(const NetworkShare&) = delete;
  NetworkShare& operator=(const NetworkShare&) = delete;
  // Unmounts the share and ends the server and the client.
  ~NetworkShare();

  const char* name() const { return kind_ == Kind::kSamba ? "Samba through smbnetfs" : "sshd through sshfs"; }
  // Empty when the share is mounted and answering.
  const std::string& error() const { return error_; }
  // The share as its client mounts it: where a download folder on it goes.
  const std::string& path() const { return path_; }
  // The folder the server serves: what really reached the server.
  const std::string& served() const { return served_; }

  // The server goes down with every connection it holds, as a machine that is switched off.
  void stopServer();
  // Every packet to and from the server's port is dropped from now on, as by a pulled cable (nftables).
  bool dropNetwork();
  // Waits until the client has given up on the server and ended, as sshfs does (unmounting the share); false when
  // it still runs after a while.
  bool awaitClientGone();

 private:
  NetworkShare(Kind kind, std::string workFolder) : kind_(kind), work_(std::move(workFolder)) {}
  void startSamba();
  void startSsh();

  Kind kind_;
  std::string work_;
  std::string mountPoint_;
  std::string path_;
  std::string served_;
  std::string error_;
  int port_ = 0;
  pid_t server_ = -1;
  pid_t client_ = -1;
};

// Moves the calling thread, and everything it starts from now on, into a network namespace of its own whose
// loopback is up. Needs root; false with the reason in error otherwise.
bool enterOwnNetwork(std::string& error);

}  // namespace lunvik::testing

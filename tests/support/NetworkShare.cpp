/*
 * Serves a local folder over SMB or SSH on loopback and mounts it back through a FUSE client, so
 * that tests can break the link between them. start() writes the configuration, spawns the server,
 * waits until its port answers, then spawns the client and waits for its mount; a server or client
 * that does not come up leaves the reason in error_. stopServer() and dropNetwork() then cut the
 * link in two ways, and the destructor unmounts and kills what is left. enterOwnNetwork() has to
 * come first, as the servers take fixed ports and the nft rules act on the whole current network
 * namespace.
 */
#include "support/NetworkShare.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "common/UniqueFd.h"
#include "support/ExecArguments.h"
#include "support/ScopedMount.h"
#include "support/TempDir.h"

namespace lunvik::testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSambaPort = 445;
constexpr int kSshPort = 22;
constexpr auto kStartDeadline = std::chrono::seconds(15);
constexpr char kTable[] = "lunvik_test";

bool onPath(const std::string& program) {
  return runProgram({"sh", "-c", "command -v " + program + " >/dev/null"}) == 0;
}

// Started with its output in the log file; -1 when it could not be.
pid_t spawnLogged(const std::vector<std::string>& argv, const std::string& log,
                  const std::map<std::string, std::string>& env = {}) {
  const ExecArguments exec(argv, env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order they were added, so stderr is duplicated only once stdout is the
  // log.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, exec.argv()[0], &actions, nullptr, exec.argv(), exec.envp()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool exited(pid_t pid) {
  int status = 0;
  // waitpid gives 0 while the child runs and its pid once it has ended, which also reaps it: a
  // second call for the same pid gives -1, so false.
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

// The process and every process below it, the deepest first.
std::vector<pid_t> processTree(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then left out.
    if (!std::getline(stat, line)) continue;
    // The name in parentheses may hold spaces: the fields go on after its last parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    // For "42 (a b) S 7 ..." this reads state S and parent 7, and 42 is filed under 7.
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2) {
      children.emplace(parent, std::stoi(name));
    }
  }
  std::vector<pid_t> tree;
  std::vector<pid_t> pending{root};
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    // A parent is taken from pending before its children are added, so putting each pid in front
    // keeps children ahead of parents: 1 with child 2 and grandchild 3 gives 3, 2, 1.
    tree.insert(tree.begin(), pid);
    const auto [first, last] = children.equal_range(pid);
    for (auto it = first; it != last; ++it) pending.push_back(it->second);
  }
  return tree;
}

void killTree(pid_t& root) {
  // kill() takes 0 and -1 as whole groups of processes, so an unset pid must not get past here.
  if (root <= 0) return;
  // The tree is read in full before the first signal, since a process whose parent has died gets a
  // new parent and would no longer be found below root.
  for (const pid_t pid : processTree(root)) ::kill(pid, SIGKILL);
  int status = 0;
  // Only root is a child of this process and can be waited for; a signal that interrupts the wait
  // must not leave it unreaped.
  while (::waitpid(root, &status, 0) < 0 && errno == EINTR) {
  }
  root = -1;
}

bool answers(int port) {
  UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return socket.valid() && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Waits, briefly sleeping, for a process outside this one: a server or a FUSE client getting ready.
template <typename Ready>
bool waitFor(pid_t pid, Ready ready) {
  const auto deadline = Clock::now() + kStartDeadline;
  while (Clock::now() < deadline) {
    if (ready()) return true;
    // An early exit ends the wait at once instead of using up the deadline, and the caller reports
    // the log.
    if (exited(pid)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool isMountPoint(const std::string& path) {
  struct stat self {};
  struct stat parent {};
  // A mounted file system has its own device number, so the folder differs from its parent only
  // once the client has mounted over it.
  return ::stat(path.c_str(), &self) == 0 && ::stat((path + "/..").c_str(), &parent) == 0 &&
         self.st_dev != parent.st_dev;
}

std::string tail(const std::string& log) {
  std::string text = readFile(log);
  return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

}  // namespace

std::string NetworkShare::unavailable(Kind kind) {
  if (!isRoot()) return "needs root (a network namespace, FUSE mounts, servers on their own ports)";
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "needs /dev/fuse";
  for (const char* tool : {"nft", "fusermount"}) {
    if (!onPath(tool)) return std::string("needs ") + tool;
  }
  if (kind == Kind::kSamba) {
    if (!onPath("smbd")) return "needs smbd (package samba)";
    if (!onPath("smbnetfs")) return "needs smbnetfs";
  } else {
    if (::access("/usr/sbin/sshd", X_OK) != 0) return "needs sshd (package openssh-server)";
    if (!onPath("ssh-keygen")) return "needs ssh-keygen (package openssh-client)";
    if (!onPath("sshfs")) return "needs sshfs";
  }
  return {};
}

// A share whose server or client failed is returned too, with error_ set; its destructor clears up
// whatever did start.
std::unique_ptr<NetworkShare> NetworkShare::start(Kind kind, const std::string& workFolder) {
  std::unique_ptr<NetworkShare> share(new NetworkShare(kind, workFolder));
  share->served_ = workFolder + "/served";
  share->mountPoint_ = workFolder + "/mounted";
  fs::create_directories(share->served_);
  fs::create_directories(share->mountPoint_);
  if (kind == Kind::kSamba) {
    share->startSamba();
  } else {
    share->startSsh();
  }
  return share;
}

void NetworkShare::startSamba() {
  port_ = kSambaPort;
  const std::string conf = work_ + "/smb.conf";
  for (const char* folder : {"lock", "state", "cache", "private", "pid", "ncalrpc", "home/.smb"}) {
    fs::create_directories(work_ + "/" + folder);
  }
  // Guests may write, as root: the share takes whatever the client sends.
  std::string text = "[global]\n  server role = standalone server\n  smb ports = " + std::to_string(port_) +
                     "\n  interfaces = lo\n  bind interfaces only = yes\n  disable netbios = yes\n"
                     "  map to guest = Bad User\n  load printers = no\n  printcap name = /dev/null\n"
                     "  disable spoolss = yes\n  server min protocol = SMB2\n";
  // "private" is missing here because its option is called "private dir", not "private directory".
  for (const char* folder : {"lock", "state", "cache", "pid", "ncalrpc"}) {
    text += std::string("  ") + folder + " directory = " + work_ + "/" + folder + "\n";
  }
  text += "  private dir = " + work_ + "/private\n  log file = " + work_ + "/smbd.log\n";
  text += "[share]\n  path = " + served_ + "\n  read only = no\n  guest ok = yes\n  force user = root\n";
  writeFile(conf, text);
  // The client's own configuration: smbnetfs reads its smb.conf beside its smbnetfs.conf in HOME/.smb.
  writeFile(work_ + "/home/.smb/smb.conf", "[global]\n  client min protocol = SMB2\n");
  writeFile(work_ + "/home/.smb/smbnetfs.conf", "smb_query_browsers false\n");

  // In the foreground smbd keeps the pid that was spawned, which exited() and killTree() rely on;
  // a daemon would fork and leave them a dead one. The clients run with -f for the same reason.
  server_ =
      spawnLogged({"smbd", "--foreground", "--no-process-group", "--debug-stdout", "-s", conf}, work_ + "/server.log");
  if (server_ < 0 || !waitFor(server_, [&] { return answers(port_); })) {
    error_ = "smbd did not start: " + tail(work_ + "/server.log");
    return;
  }
  client_ =
      spawnLogged({"smbnetfs", mountPoint_, "-f", "-o", "smb_query_browsers=false,smb_timeout=1000,max_retry_count=0"},
                  work_ + "/client.log", {{"HOME", work_ + "/home"}});
  // Set before the wait, whose check looks it up: the mount alone is not enough, the share's
  // folder inside it must be there too.
  path_ = mountPoint_ + "/127.0.0.1/share";
  struct stat status {};
  if (client_ < 0 ||
      !waitFor(client_, [&] { return isMountPoint(mountPoint_) && ::stat(path_.c_str(), &status) == 0; })) {
    error_ = "smbnetfs did not mount the share: " + tail(work_ + "/client.log");
  }
}

void NetworkShare::startSsh() {
  port_ = kSshPort;
  const std::string hostKey = work_ + "/host_key";
  const std::string clientKey = work_ + "/client_key";
  for (const std::string& key : {hostKey, clientKey}) {
    if (runProgram({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key}) != 0) {
      error_ = "ssh-keygen failed for " + key;
      return;
    }
  }
  fs::copy_file(clientKey + ".pub", work_ + "/authorized_keys");
  // The client logs in as root, which prohibit-password allows by key. StrictModes no keeps sshd
  // from refusing that key over the owner or mode of the work folder, and internal-sftp needs no
  // separate sftp program.
  writeFile(work_ + "/sshd_config", "Port " + std::to_string(port_) + "\nListenAddress 127.0.0.1\nHostKey " + hostKey +
                                        "\nAuthorizedKeysFile " + work_ + "/authorized_keys\nPidFile " + work_ +
                                        "/sshd.pid\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                        "PermitRootLogin prohibit-password\nStrictModes no\nUsePAM no\n"
                                        "Subsystem sftp internal-sftp\n");
  // The folder sshd takes for its unprivileged part; the package makes it at boot only.
  fs::create_directories("/run/sshd");
  // sshd starts itself again for its connections and insists on an absolute path for that.
  server_ = spawnLogged({"/usr/sbin/sshd", "-D", "-e", "-f", work_ + "/sshd_config"}, work_ + "/server.log");
  if (server_ < 0 || !waitFor(server_, [&] { return answers(port_); })) {
    error_ = "sshd did not start: " + tail(work_ + "/server.log");
    return;
  }
  // BatchMode makes ssh fail where it would otherwise ask and hang. The host key is new for each
  // share, so none is checked or remembered. The ServerAlive options make ssh give up within a few
  // seconds once the server stops answering.
  const std::string options = "IdentityFile=" + clientKey +
                              ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,"
                              "ConnectTimeout=2,ServerAliveInterval=1,ServerAliveCountMax=1";
  client_ =
      spawnLogged({"sshfs", "-f", "-p", std::to_string(port_), "-o", options, "root@127.0.0.1:" + served_, mountPoint_},
                  work_ + "/client.log");
  path_ = mountPoint_;
  if (client_ < 0 || !waitFor(client_, [&] { return isMountPoint(mountPoint_); })) {
    error_ = "sshfs did not mount the share: " + tail(work_ + "/client.log");
  }
}

// The mount goes first and lazily: MNT_DETACH works even while files are open, where a plain
// unmount would report it busy. Its result is ignored, as there may be no mount after a failed
// start.
NetworkShare::~NetworkShare() {
  ::umount2(mountPoint_.c_str(), MNT_DETACH);
  killTree(client_);
  killTree(server_);
  // Gone with the namespace anyway; quietly, as most tests never made it.
  const pid_t nft = spawnLogged({"nft", "delete", "table", "inet", kTable}, work_ + "/nft.log");
  int status = 0;
  // The check on nft matters, since waitpid(-1) would wait for any child.
  while (nft > 0 && ::waitpid(nft, &status, 0) < 0 && errno == EINTR) {
  }
}

// Also sets server_ to -1, so the destructor does not signal a pid that may by then belong to
// another process.
void NetworkShare::stopServer() { killTree(server_); }

bool NetworkShare::awaitClientGone() {
  if (client_ <= 0) return true;
  const auto deadline = Clock::now() + kStartDeadline;
  while (Clock::now() < deadline) {
    if (exited(client_)) {
      // exited() has reaped the client, so its pid must not be kept; after a timeout it stays for
      // the destructor to kill.
      client_ = -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Packets are dropped without a reset, so the client sees silence rather than a closed connection.
// On loopback both directions pass the input hook: with port 445, requests match dport 445 and
// answers match sport 445. Table, chain and rules need this order, and the first failure ends it
// with false.
bool NetworkShare::dropNetwork() {
  const std::string port = std::to_string(port_);
  return runProgram({"nft", "add", "table", "inet", kTable}) == 0 &&
         runProgram({"nft", "add", "chain", "inet", kTable, "input", "{ type filter hook input priority 0; }"}) == 0 &&
         runProgram({"nft", "add", "rule", "inet", kTable, "input", "tcp", "dport", port, "drop"}) == 0 &&
         runProgram({"nft", "add", "rule", "inet", kTable, "input", "tcp", "sport", port, "drop"}) == 0;
}

// unshare moves only the calling thread; threads and processes it starts later inherit the new
// namespace, so servers, clients and nft must be started after this call.
bool enterOwnNetwork(std::string& error) {
  if (::unshare(CLONE_NEWNET) != 0) {
    error = std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
    return false;
  }
  // A socket belongs to the namespace it was made in, so this one comes after unshare; it serves
  // only to reach the interface.
  UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  if (!socket.valid() || ::ioctl(socket.get(), SIOCGIFFLAGS, &request) != 0) {
    error = std::string("loopback: ") + std::strerror(errno);
    return false;
  }
  // A new namespace has its loopback down. Its flags were read first so that setting IFF_UP keeps
  // the others.
  request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
  if (::ioctl(socket.get(), SIOCSIFFLAGS, &request) != 0) {
    error = std::string("loopback up: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace lunvik::testing

/*
 * Runs one mosquitto child process per object. The start functions choose an address and port,
 * Launch writes a config, spawns the binary and polls its log until the listener answers, and
 * StopProcess ends the child. The process id ties these together, with -1 standing for no child.
 * When Launch reports the address as taken, the two searching start functions move on to another
 * candidate; other failures end the search.
 */
#include "testing/mosquitto_broker.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/runtime/small_file.h"
#include "testing/child_process.h"

extern char** environ;

namespace velmora {
namespace {

constexpr const char* kBrokerBinary = "/usr/sbin/mosquitto";
constexpr auto kStartDeadline = std::chrono::seconds(10);
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr size_t kMaxLogBytes = 1 << 20;

bool IsLoopback(const std::string& address) {
  in_addr parsed{};
  return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 &&
         (ntohl(parsed.s_addr) >> 24) == 127;
}

// Binds a socket to `address`:`port`, or connects it when `connect_instead`; true on success.
bool TryTcp(const std::string& address, int port, bool connect_instead, int* bound_port = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
  auto* raw = reinterpret_cast<sockaddr*>(&addr);
  bool ok = connect_instead ? ::connect(fd, raw, sizeof addr) == 0 : ::bind(fd, raw, sizeof addr) == 0;
  // With port 0 the kernel picks the port during bind, and getsockname overwrites `addr` with the
  // result. The socket is closed again below, so the port is not reserved for the caller.
  if (ok && bound_port != nullptr) {
    socklen_t length = sizeof addr;
    ok = ::getsockname(fd, raw, &length) == 0;
    *bound_port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return ok;
}

}  // namespace

MosquittoBroker::MosquittoBroker(std::string address, int port)
    : address_(std::move(address)), port_(port) {}

MosquittoBroker::~MosquittoBroker() { StopProcess(SIGTERM); }

std::unique_ptr<MosquittoBroker> MosquittoBroker::Start(const std::string& address, int port,
                                                        std::string& error) {
  // The generated config lets anyone connect, so an address other machines could reach is refused
  // before anything is spawned.
  if (!IsLoopback(address)) {
    error = "test brokers listen on loopback addresses only, not " + address;
    return nullptr;
  }
  std::unique_ptr<MosquittoBroker> broker(new MosquittoBroker(address, port));
  bool address_taken = false;
  if (!broker->Launch(error, address_taken)) return nullptr;
  return broker;
}

std::unique_ptr<MosquittoBroker> MosquittoBroker::StartOnFreePort(std::string& error) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    int port = 0;
    if (!TryTcp("127.0.0.1", 0, false, &port)) {
      error = "no free port on 127.0.0.1";
      return nullptr;
    }
    std::unique_ptr<MosquittoBroker> broker(new MosquittoBroker("127.0.0.1", port));
    bool address_taken = false;
    if (broker->Launch(error, address_taken)) return broker;
    if (!address_taken) return nullptr;
  }
  return nullptr;
}

std::unique_ptr<MosquittoBroker> MosquittoBroker::StartOnOwnAddress(int port, std::string& error) {
  int first = static_cast<int>(::getpid() % 200);
  for (int step = 0; step < 20; ++step) {
    std::string address = "127.0.0." + std::to_string(10 + (first + step) % 200);
    std::unique_ptr<MosquittoBroker> broker(new MosquittoBroker(address, port));
    bool address_taken = false;
    if (broker->Launch(error, address_taken)) return broker;
    if (!address_taken) return nullptr;
  }
  return nullptr;
}

bool MosquittoBroker::Launch(std::string& error, bool& address_taken) {
  const std::filesystem::path config = dir_.Path() / "mosquitto.conf";
  const std::filesystem::path log = dir_.Path() / "mosquitto.log";
  {
    // The inner scope closes the stream, which flushes the config before the broker is spawned to
    // read it.
    std::ofstream out(config);
    out << "listener " << port_ << ' ' << address_ << "\n"
        << "allow_anonymous true\n"
        << "persistence false\n"
        << "log_dest stderr\n";  // stderr is unbuffered, so "running" shows at once
    if (!out) {
      error = "cannot write " + config.string();
      return false;
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added, so this has to follow the open of descriptor 1;
  // the other way round, stderr would go to the parent's stdout and the log would miss the
  // broker's lines.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string config_arg = config.string();
  char* argv[] = {const_cast<char*>(kBrokerBinary), const_cast<char*>("-c"), config_arg.data(),
                  nullptr};
  int rc = ::posix_spawn(&pid_, kBrokerBinary, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, and after a failure the content of pid_ is
  // unspecified, hence the reset.
  if (rc != 0) {
    pid_ = -1;
    error = std::string("cannot start ") + kBrokerBinary + ": " + std::strerror(rc);
    return false;
  }

  // Ready means our own broker logged that it runs (a broker of another test on the same
  // address would also accept a connection) and a connection gets through.
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs. Once it returns the id, the child
    // is reaped and the system may reuse that number, so pid_ is cleared at once.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      std::string text = LogText();
      address_taken = text.find("Address already in use") != std::string::npos;
      error = "mosquitto on " + address_ + ":" + std::to_string(port_) + " exited:\n" + text;
      return false;
    }
    if (LogText().find(" running") != std::string::npos && TryTcp(address_, port_, true)) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  error = "mosquitto on " + address_ + ":" + std::to_string(port_) + " did not start in time:\n" +
          LogText();
  StopProcess(SIGKILL);
  return false;
}

void MosquittoBroker::Kill() { StopProcess(SIGKILL); }

void MosquittoBroker::StopProcess(int signal) {
  testing::StopChildProcess(pid_, signal);
  pid_ = -1;
}

// A log that cannot be read gives an empty text, which the wait loop in Launch takes as not
// running yet.
std::string MosquittoBroker::LogText() const {
  return ReadSmallFile(dir_.Path() / "mosquitto.log", kMaxLogBytes).value_or("");
}

}  // namespace velmora

#pragma once
// A real mosquitto broker for tests, run as a child process on a loopback address with a
// generated config (anonymous clients allowed, no persistence). The start functions return
// once the broker accepts connections; destruction stops it.

#include <sys/types.h>

#include <memory>
#include <string>

#include "testing/temp_dir.h"

namespace velmora {

class MosquittoBroker {
 public:
  // Starts a broker on `address`:`port` (a 127.x.y.z address). Null on failure, with the
  // reason (and the broker's own log) in `error`.
  static std::unique_ptr<MosquittoBroker> Start(const std::string& address, int port,
                                                std::string& error);
  // On 127.0.0.1 at a port the system reports free; tried again on another port when some
  // other process takes it first.
  static std::unique_ptr<MosquittoBroker> StartOnFreePort(std::string& error);
  // On `port` (the MQTT default, say) of an address of this process's own: 127.0.0.N with N
  // from the process id, so parallel tests do not meet; the next N when one is taken.
  static std::unique_ptr<MosquittoBroker> StartOnOwnAddress(int port, std::string& error);

  ~MosquittoBroker();
  MosquittoBroker(const MosquittoBroker&) = delete;
  MosquittoBroker& operator=(const MosquittoBroker&) = delete;

  const std::string& address() const { return address_; }
  int port() const { return port_; }

  // Ends the broker now, as a crash of the server would (clients see the connection drop).
  void Kill();
  // What the broker has logged so far, for failure messages.
  std::string LogText() const;

 private:
  MosquittoBroker(std::string address, int port);

  // Spawns the broker and waits until it accepts connections. On failure sets `error` and
  // `address_taken` when the listener could not bind.
  bool Launch(std::string& error, bool& address_taken);
  void StopProcess(int signal);

  std::string address_;
  int port_;
  testing::TempDir dir_;
  pid_t pid_ = -1;
};

}  // namespace velmora

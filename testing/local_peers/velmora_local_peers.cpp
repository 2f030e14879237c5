// velmora_local_peers: the servers a client needs, on loopback, for a run on a machine
// without any: the sample web service, a game server whose lobby seats the player (one
// room with a free seat for each game of the carousel) and, when mosquitto is installed,
// an MQTT broker. Each takes a free port. It writes the client's settings for them to FILE
// and serves until SIGINT, SIGTERM or SIGHUP.
//
//   velmora_local_peers --settings FILE

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/runtime/small_file.h"
#include "testing/game_server_peer.h"
#include "testing/coin_ledger.h"
#include "testing/local_lobby.h"
#include "testing/local_peers/local_cao_table.h"
#include "testing/local_peers/local_tlmn_table.h"
#include "testing/local_web_service.h"
#include "testing/mosquitto_broker.h"
#include "testing/web_service_peer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnStop(int) { g_stop = 1; }

// Written atomically, so the client never reads half a file.
bool WriteSettings(const std::string& path, const velmora::GameServerPeer& game, const velmora::WebServicePeer& web,
                   const velmora::MosquittoBroker* broker) {
  std::string text = "# Written by velmora_local_peers for this run only.\n";
  text += "[gameserver]\nhost = \"" + game.Host() + "\"\nport = " + std::to_string(game.Port()) + "\n";
  text += "[web]\nbase_url = \"" + web.Url("/servicevelmora") + "\"\n";
  // The built-in scene bundles: nothing to download.
  text += "[download]\nbase_url = \"\"\n";
  if (broker != nullptr) {
    text += "[mqtt]\nhost = \"" + broker->address() + "\"\nport = " + std::to_string(broker->port()) + "\n";
  }
  return velmora::WriteFileAtomically(path, text);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  if (argc != 3 || std::string(argv[1]) != "--settings") {
    std::fputs("usage: velmora_local_peers --settings FILE\n", stderr);
    return 2;
  }
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnStop);

  WebServicePeer web;
  web.SetHandler(SampleWebService());
  GameServerPeer game;
  LocalLobby lobby(game);
  // The tables play whole hands with the player; the hands are settled in memory.
  InMemoryCoinLedger ledger;
  LocalTLMNTable tienlen(game, &lobby, ledger, 1);
  lobby.AddRoom(LocalRoom{.id = 1, .game_kind = 3, .players = {"bot-3"}});
  lobby.SetTable(1, &tienlen);
  const LocalTableSetup cao_setup{.room_id = 6, .seats = 5, .stake = 1000, .bots = {"bot-9-0", "bot-9-1", "bot-9-2"}};
  LocalCaoTable cao(game, &lobby, ledger, cao_setup);
  lobby.AddRoom(LocalRoom{.id = 6, .game_kind = 9, .money = cao_setup.stake, .players = cao_setup.bots});
  lobby.SetTable(6, &cao);
  // The other games' rooms seat the player; nothing is dealt there yet.
  int room_id = 1;
  for (int kind : {3, 4, 5, 6, 8, 9, 10, 12}) {
    const int id = room_id++;
    if (kind == 3 || kind == 9) continue;
    lobby.AddRoom(LocalRoom{.id = id, .game_kind = kind, .players = {"bot-" + std::to_string(kind)}});
  }
  std::string broker_error;
  std::unique_ptr<MosquittoBroker> broker = MosquittoBroker::StartOnFreePort(broker_error);
  if (!broker) std::fprintf(stderr, "local peers: no MQTT broker (%s); the lobby chat stays offline\n", broker_error.c_str());

  if (!WriteSettings(argv[2], game, web, broker.get())) {
    std::fprintf(stderr, "local peers: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "local peers: game server %s:%u, web service %s%s\n", game.Host().c_str(), game.Port(),
               web.Url("/servicevelmora").c_str(),
               broker ? (", MQTT broker " + broker->address() + ":" + std::to_string(broker->port())).c_str() : "");
  while (g_stop == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return 0;
}

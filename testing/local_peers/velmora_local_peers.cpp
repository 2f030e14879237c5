// velmora_local_peers: the servers a client needs, on loopback, for a run on a machine
// without any: the sample web service, a game server whose lobby seats the player (one
// room with a free seat for each game of the carousel) and, when mosquitto is installed,
// an MQTT broker. Each takes a free port. The web service and the game server keep their
// coins in one store of sample accounts. The web service's client key and digest constant
// are made afresh for each run. It writes the client's settings for them to FILE and
// serves until SIGINT, SIGTERM or SIGHUP.
//
//   velmora_local_peers --settings FILE

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/runtime/small_file.h"
#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/local_peers/local_cao_table.h"
#include "testing/local_peers/local_catte_table.h"
#include "testing/local_peers/local_phom_table.h"
#include "testing/local_peers/local_tlmn_table.h"
#include "testing/local_peers/local_xidach_table.h"
#include "testing/local_web_service.h"
#include "testing/mosquitto_broker.h"
#include "testing/sample_accounts.h"
#include "testing/web_service_peer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnStop(int) { g_stop = 1; }

// Letters drawn at random from `alphabet`.
std::string RandomText(std::string_view alphabet, int length) {
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (int i = 0; i < length; ++i) text += alphabet[pick(random)];
  return text;
}

// Written atomically, so the client never reads half a file.
bool WriteSettings(const std::string& path, const velmora::GameServerPeer& game, const velmora::WebServicePeer& web,
                   const velmora::SampleWebServiceConfig& keys, const velmora::MosquittoBroker* broker) {
  std::string text = "# Written by velmora_local_peers for this run only.\n";
  text += "[gameserver]\nhost = \"" + game.Host() + "\"\nport = " + std::to_string(game.Port()) + "\n";
  text += "[web]\nbase_url = \"" + web.Url(keys.base_path) + "\"\n";
  text += "client_key = \"" + keys.client_key + "\"\ndigest_constant = \"" + keys.digest_constant + "\"\n";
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

  SampleAccounts accounts;
  const SampleWebServiceConfig keys{.client_key = RandomText("abcdefghijklmnopqrstuvwxyz", 6),
                                    .digest_constant = RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7)};
  SampleWebService service(keys, accounts);
  WebServicePeer web;
  web.SetHandler(service.Handler());
  GameServerPeer game;
  LocalLobby lobby(game);
  // The bots, each seated at one table only: a table's first bots, then the ones that sit
  // down there when another leaves.
  size_t next_bot = 0;
  auto bots = [&next_bot](size_t count) {
    const std::vector<std::string>& ids = SampleAccounts::BotIds();
    count = std::min(count, ids.size() - next_bot);
    std::vector<std::string> taken(ids.begin() + next_bot, ids.begin() + next_bot + count);
    next_bot += count;
    return taken;
  };
  // The tables play whole hands with the player; the hands are settled into the accounts.
  const LocalTableSetup tienlen_setup{.room_id = 1, .seats = 4, .stake = 1000, .bots = bots(1)};
  LocalTLMNTable tienlen(game, &lobby, accounts, tienlen_setup);
  lobby.AddRoom(LocalRoom{.id = 1, .game_kind = 3, .money = tienlen_setup.stake, .players = tienlen_setup.bots});
  lobby.SetTable(1, &tienlen);
  const LocalTableSetup cao_setup{.room_id = 6, .seats = 5, .stake = 1000, .bots = bots(3), .bench = bots(1)};
  LocalCaoTable cao(game, &lobby, accounts, cao_setup);
  lobby.AddRoom(LocalRoom{.id = 6, .game_kind = 9, .money = cao_setup.stake, .players = cao_setup.bots});
  lobby.SetTable(6, &cao);
  const LocalTableSetup xidach_setup{.room_id = 7, .seats = 5, .stake = 1000, .bots = bots(3), .bench = bots(1)};
  lobby.AddRoom(LocalRoom{.id = 7, .game_kind = 10, .money = xidach_setup.stake, .players = xidach_setup.bots});
  LocalXiDachTable xidach(game, &lobby, accounts, xidach_setup);
  lobby.SetTable(7, &xidach);
  const LocalTableSetup catte_setup{.room_id = 5, .seats = 5, .stake = 1000, .bots = bots(2), .bench = bots(1)};
  LocalCatteTable catte(game, &lobby, accounts, catte_setup);
  lobby.AddRoom(LocalRoom{.id = 5, .game_kind = 8, .money = catte_setup.stake, .players = catte_setup.bots});
  lobby.SetTable(5, &catte);
  const LocalTableSetup phom_setup{.room_id = 2, .seats = 4, .stake = 1000, .bots = bots(2), .bench = bots(1)};
  LocalPhomTable phom(game, &lobby, accounts, phom_setup);
  lobby.AddRoom(LocalRoom{.id = 2, .game_kind = 4, .money = phom_setup.stake, .players = phom_setup.bots});
  lobby.SetTable(2, &phom);
  // The other games' rooms seat the player; nothing is dealt there yet.
  int room_id = 1;
  for (int kind : {3, 4, 5, 6, 8, 9, 10, 12}) {
    const int id = room_id++;
    if (kind == 3 || kind == 9 || kind == 10 || kind == 8 || kind == 4) continue;
    lobby.AddRoom(LocalRoom{.id = id, .game_kind = kind, .players = bots(1)});
  }
  std::string broker_error;
  std::unique_ptr<MosquittoBroker> broker = MosquittoBroker::StartOnFreePort(broker_error);
  if (!broker) std::fprintf(stderr, "local peers: no MQTT broker (%s); the lobby chat stays offline\n", broker_error.c_str());

  if (!WriteSettings(argv[2], game, web, keys, broker.get())) {
    std::fprintf(stderr, "local peers: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "local peers: game server %s:%u, web service %s%s\n", game.Host().c_str(), game.Port(),
               web.Url("/servicevelmora").c_str(),
               broker ? (", MQTT broker " + broker->address() + ":" + std::to_string(broker->port())).c_str() : "");
  while (g_stop == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return 0;
}

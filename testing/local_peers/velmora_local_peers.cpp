// velmora_local_peers: the servers a client needs, on loopback, for a run on a machine
// without any: the sample web service, a game server whose lobby seats the player (a
// room with bots that play whole hands for each game of the carousel) and, when mosquitto is installed,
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
#include "testing/local_peers/local_maubinh_table.h"
#include "testing/local_peers/local_taixiu_table.h"
#include "testing/local_peers/local_phom_table.h"
#include "testing/local_peers/local_tlmn_table.h"
#include "testing/local_peers/local_xidach_table.h"
#include "testing/local_peers/local_xito_table.h"
#include "testing/local_peers/local_xipe_table.h"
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
  // Now and then a bot chats, or shows an emotion at the tables that draw them as bubbles.
  using std::chrono::seconds;
  const LocalTableSetup tienlen_setup{.room_id = 1, .seats = 4, .stake = 1000, .bots = bots(1),
                                      .chat = seconds(20), .emotions = true};
  LocalTLMNTable tienlen(game, &lobby, accounts, tienlen_setup);
  lobby.AddRoom(LocalRoom{.id = 1, .game_kind = 3, .money = tienlen_setup.stake, .players = tienlen_setup.bots});
  lobby.SetTable(1, &tienlen);
  const LocalTableSetup cao_setup{.room_id = 6, .seats = 5, .stake = 1000, .bots = bots(3), .bench = bots(1),
                                  .chat = seconds(20), .emotions = true};
  LocalCaoTable cao(game, &lobby, accounts, cao_setup);
  lobby.AddRoom(LocalRoom{.id = 6, .game_kind = 9, .money = cao_setup.stake, .players = cao_setup.bots});
  lobby.SetTable(6, &cao);
  const LocalTableSetup xidach_setup{.room_id = 7, .seats = 5, .stake = 1000, .bots = bots(3), .bench = bots(1),
                                     .chat = seconds(20)};
  lobby.AddRoom(LocalRoom{.id = 7, .game_kind = 10, .money = xidach_setup.stake, .players = xidach_setup.bots});
  LocalXiDachTable xidach(game, &lobby, accounts, xidach_setup);
  lobby.SetTable(7, &xidach);
  const LocalTableSetup catte_setup{.room_id = 5, .seats = 5, .stake = 1000, .bots = bots(2), .bench = bots(1),
                                    .chat = seconds(20), .emotions = true};
  LocalCatteTable catte(game, &lobby, accounts, catte_setup);
  lobby.AddRoom(LocalRoom{.id = 5, .game_kind = 8, .money = catte_setup.stake, .players = catte_setup.bots});
  lobby.SetTable(5, &catte);
  const LocalTableSetup maubinh_setup{.room_id = 3, .seats = 4, .stake = 1000, .bots = bots(2), .bench = bots(1),
                                      .chat = seconds(20), .emotions = true};
  const LocalMauBinhTiming maubinh_timing;
  LocalMauBinhTable maubinh(game, &lobby, accounts, maubinh_setup, maubinh_timing);
  lobby.AddRoom(LocalRoom{.id = 3, .game_kind = 5, .money = maubinh_setup.stake, .time = maubinh_timing.thinkSeconds,
                          .players = maubinh_setup.bots});
  lobby.SetTable(3, &maubinh);
  // Tài Xỉu: every create of kind 7 is seated in room 10, where bettors that take no seat
  // play the rounds with the player: the list's last ids, which the seats reach last.
  const std::vector<std::string>& ids = SampleAccounts::BotIds();
  const LocalTableSetup taixiu_setup{.room_id = 10, .seats = LocalLobby::SeatsOf(7), .bench = {ids.end()[-4]}};
  LocalTaiXiuTable taixiu(game, &lobby, accounts, taixiu_setup, {ids.end()[-3], ids.end()[-2], ids.end()[-1]});
  lobby.AddRoom(LocalRoom{.id = 10, .game_kind = 7, .players = {}, .takes_creates = true});
  lobby.SetTable(10, &taixiu);
  // Xì Tố by invitation only: its host invites the player on the home screen.
  const LocalTableSetup xito_setup{.room_id = 9, .seats = 5, .stake = 1000, .bots = bots(2),
                                   .chat = seconds(20), .emotions = true};
  LocalXiToTable xito(game, &lobby, accounts, xito_setup);
  lobby.AddRoom(LocalRoom{.id = 9, .game_kind = 6, .money = xito_setup.stake, .players = xito_setup.bots,
                          .by_invitation = true, .inviter = accounts.Find(xito_setup.bots.front())->name});
  lobby.SetTable(9, &xito);
  const LocalTableSetup xipe_setup{.room_id = 4, .seats = 5, .stake = 1000, .bots = bots(3), .bench = bots(1),
                                   .chat = seconds(20), .emotions = true};
  LocalXiPeTable xipe(game, &lobby, accounts, xipe_setup);
  lobby.AddRoom(LocalRoom{.id = 4, .game_kind = 6, .money = xipe_setup.stake, .players = xipe_setup.bots});
  lobby.SetTable(4, &xipe);
  // The carousel's XiPe (kind 12) plays at the same stud table as its Xì Tố quick game.
  const LocalTableSetup xipe12_setup{.room_id = 8, .seats = 5, .stake = 1000, .bots = bots(2), .bench = bots(1),
                                     .chat = seconds(20), .emotions = true};
  LocalXiPeTable xipe12(game, &lobby, accounts, xipe12_setup);
  lobby.AddRoom(LocalRoom{.id = 8, .game_kind = 12, .money = xipe12_setup.stake, .players = xipe12_setup.bots});
  lobby.SetTable(8, &xipe12);
  const LocalTableSetup phom_setup{.room_id = 2, .seats = 4, .stake = 1000, .bots = bots(2), .bench = bots(1),
                                   .chat = seconds(20), .emotions = true};
  LocalPhomTable phom(game, &lobby, accounts, phom_setup);
  lobby.AddRoom(LocalRoom{.id = 2, .game_kind = 4, .money = phom_setup.stake, .players = phom_setup.bots});
  lobby.SetTable(2, &phom);
  // A bot asks the player to be friends, once, on the home screen.
  lobby.SetFriendRequest({.id = ids.front(), .name = accounts.Find(ids.front())->name});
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

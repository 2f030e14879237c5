// Play and Create against the game-server peer over loopback: the request objects (keys in
// order and their types) and what the session sends after the quick-game answer.

#include "home/carousel_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "home/home_panels_builder.h"
#include "home/main_menu.h"
#include "home/menu_game_center.h"
#include "session/session_test_support.h"

namespace velmora {
namespace {

using Keys = std::vector<std::pair<std::string, ValueType>>;

// The comparison is of whole vectors, so the order of the keys counts as well as their names and
// types.
const Keys kQuickGameKeys = {{"GameKind", ValueType::Int}, {"RoomType", ValueType::Int}, {"IdUser", ValueType::Text}};
const Keys kCreateRoomKeys = {{"GameKind", ValueType::Int},
                              {"RoomType", ValueType::Int},
                              {"IdUser", ValueType::Text},
                              {"Password", ValueType::Text},
                              {"NameUser", ValueType::Text}};

class PlayAndCreateTest : public testing::LobbyTest {
 protected:
  PlayAndCreateTest() {
    home_ = rt->CreateObject("MainMenu");
    home_->AddComponent<MainMenu>()->SetEnabled(false);  // the screen object only, without its start-up
    choice_ = BuildGameCarousel(*home_);
    choice_->onCloseLaw();  // as the screen's start-up does
    rt.Step(2);
    LogIn();
  }
  // The static handle outlives the fixture, so it is emptied for the next test.
  ~PlayAndCreateTest() override { MainMenu::instance = Handle<MainMenu>(); }

  void Centre(const char* item) {
    MenuGameCenter* center = choice_->_CenterObject.Get();
    center->CenterOn(center->Object().FindChild(item));
  }
  // The nth request of that command the server received.
  PeerMessage Request(std::string_view command, size_t nth = 0) {
    // Asks with a zero wait inside the pump, so the runtime keeps stepping and can send the
    // request being waited for. A timeout records a failure and hands back an empty message.
    std::optional<PeerMessage> found;
    EXPECT_TRUE(rt.PumpUntil([&] { return (found = peer.AwaitRequest(command, std::chrono::milliseconds(0), nth)).has_value(); },
                             testing::kWatchdog))
        << command;
    return found ? *found : PeerMessage{};
  }

  SceneObject* home_ = nullptr;
  MainMenu* choice_ = nullptr;
};

TEST_F(PlayAndCreateTest, PlaySendsTheQuickGameAndAnOfferedRoomIsJoined) {
  const std::string table = HudMessage::ConvertToSceneName(12);
  // Kind 12 needs a scene to go to; an empty builder is enough, as only the scene's name is
  // checked.
  rt->RegisterScene(table, [](Runtime&) {});
  Centre("XIPE");
  choice_->onClickPlay();

  PeerMessage quick = Request("RequestQuickGame");
  EXPECT_EQ(quick.ParamKeysAndTypes(), kQuickGameKeys);
  EXPECT_EQ(quick.Params()->GetInt("GameKind"), 12);
  EXPECT_EQ(quick.Params()->GetInt("RoomType"), 0);
  EXPECT_EQ(quick.Params()->GetText("IdUser"), "u-1001");

  KeyValueObject offer;
  offer.PutBool("Success", true);
  offer.PutInt("IdRoom", 77);
  offer.PutInt("GameKind", 12);
  offer.PutInt("RoomType", 0);
  Respond("RequestQuickGame", offer);
  PeerMessage join = Request("PlayerJoinRoom");
  EXPECT_EQ(join.Params()->GetInt("IdRoom"), 77);
  EXPECT_EQ(join.Params()->GetText("IdUser"), "u-1001");
  EXPECT_EQ(join.Params()->GetText("Password"), "");

  KeyValueObject joined = offer;
  // Only the join reply says RoomType 1, the offer said 0, so the ROOMTYPE check below proves that
  // the join reply set it.
  joined.PutInt("RoomType", 1);
  Respond("PlayerJoinRoom", joined);
  ASSERT_NE(GameServerConnection::persistentData, nullptr);
  EXPECT_EQ(GameServerConnection::persistentData->GetInt("IdRoom"), 77);
  EXPECT_EQ(MainMenu::ROOMTYPE, 1);
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), table);
}

TEST_F(PlayAndCreateTest, NoFreeRoomCreatesOneAndCreateSendsItsOwnRequest) {
  Centre("CATTE");
  choice_->onClickPlay();
  Request("RequestQuickGame");
  KeyValueObject none;
  // A refused quick game makes the session ask for a room by itself; the kind is still the 8 that
  // the Play press stored for CATTE.
  none.PutBool("Success", false);
  Respond("RequestQuickGame", none);
  PeerMessage created = Request("CreateRoom");
  EXPECT_EQ(created.Params()->GetInt("GameKind"), 8);
  EXPECT_EQ(created.Params()->GetInt("RoomType"), 0);
  EXPECT_EQ(SentCount("PlayerJoinRoom"), 0u);

  Centre("TAIXIU");
  choice_->onClickCreateRoom();
  // Index 1, because index 0 is the room created after the refused quick game.
  PeerMessage own = Request("CreateRoom", 1);
  EXPECT_EQ(own.ParamKeysAndTypes(), kCreateRoomKeys);
  EXPECT_EQ(own.Params()->GetInt("GameKind"), 7);
  EXPECT_EQ(own.Params()->GetInt("RoomType"), 0);
  EXPECT_EQ(own.Params()->GetText("IdUser"), "u-1001");
  EXPECT_EQ(own.Params()->GetText("Password"), "");
  EXPECT_EQ(own.Params()->GetText("NameUser"), "Lan");
  EXPECT_EQ(MainMenu::MAXPLAYER, 4);

  // Tài Xỉu on Play and an unknown game send nothing.
  choice_->onClickPlay();
  // The renamed item can be centred but matches no row of the game table, so both presses end at
  // the update notice.
  choice_->_CenterObject->Object().FindChild("CAO")->SetName("CHAN");
  Centre("CHAN");
  choice_->onClickPlay();
  choice_->onClickCreateRoom();
  // Leaves time for a stray request to go out. The totals are then one quick game, from CATTE, and
  // two creations, the fallback and the TAIXIU one.
  rt.Step(3);
  EXPECT_EQ(SentCount("RequestQuickGame"), 1u);
  EXPECT_EQ(SentCount("CreateRoom"), 2u);
}

}  // namespace
}  // namespace velmora

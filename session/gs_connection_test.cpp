/*
 * Runs GSConnection against a scripted server peer. LogIn brings the session up to a finished zone
 * login, Respond plays a server command into it, and the checks read the hub, the current scene,
 * the log and the messages the peer recorded. AwaitRequest takes a zero-based index among requests
 * of one name, so index 1 means the second one sent. Checks that something was not sent generally
 * call CatchUpWithPeer first, because the peer's record can lag behind the client.
 */
#include "session/gs_connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "minigames/tai_xiu_mini.h"
#include "session/session_test_support.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

// Counts the session's "connected" event, wired on a scene object as a scene would.
class ConnectedCounter : public Component {
 public:
  int count = 0;
  void OnConnected() { ++count; }
  // The name must equal the one given to ConectSuccess.Add, since the call is resolved by text.
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods()).Add("OnConnected", &ConnectedCounter::OnConnected);
    return &table;
  }
};

// Carries nothing but the flag, so Reply(false) also shows how a handler copes with absent fields.
KeyValueObject Reply(bool success) {
  KeyValueObject reply;
  reply.PutBool("Success", success);
  return reply;
}

// A full room snapshot in which only kind and type vary. The room id is fixed at 7, which the
// invitation test relies on. The money is above the 32-bit limit of 2,147,483,647, so it has to
// travel as a long.
KeyValueObject RoomReply(int kind, int type) {
  KeyValueObject reply = Reply(true);
  reply.PutBool("IsCreate", false);
  reply.PutInt("OrderPlayer", 2);
  reply.PutInt("Host", 0);
  reply.PutIntArray("IndexLock", {4});
  reply.PutText("GameState", "Idle");
  reply.PutInt("RoomType", type);
  reply.PutInt("GameKind", kind);
  reply.PutInt("IdRoom", 7);
  reply.PutLong("Money", 5'000'000'000LL);
  reply.PutInt("Time", 15);
  auto seat = KeyValueObject::Create();
  seat->PutInt("Order", 0);
  seat->PutText("IdUser", "u-2");
  seat->PutBool("PlayerState", true);
  reply.PutObjectArray("Players", {seat});
  return reply;
}

// Counts what the peer has recorded up to now and does not wait, so a caller must first be sure
// the messages have arrived. Each comparison adds 0 or 1.
size_t CountOf(const GameServerPeer& peer, wire::MessageKind kind) {
  size_t n = 0;
  for (const PeerMessage& m : peer.Messages()) n += m.kind == kind;
  return n;
}

class Session : public testing::LobbyTest {};

TEST_F(Session, ZoneLoginMakesTheClientSharedAndSendsPlayerOnlineOnce) {
  SceneObject* wired = rt->CreateObject("Wired");
  auto* counter = wired->AddComponent<ConnectedCounter>();
  // Wired before LogIn, because the event fires during the login and a later target would miss it.
  gs->ConectSuccess.Add(wired, "OnConnected");
  LogIn();

  std::optional<PeerLogin> login = peer.AwaitLogin(kWatchdog);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->user_name, "u-1001");
  EXPECT_EQ(login->password, kZonePassword);
  EXPECT_EQ(login->zone, "GameExtension");
  std::optional<PeerMessage> online = peer.AwaitRequest("PlayerOnline", kWatchdog);
  ASSERT_TRUE(online);
  // The ready message is sent with an empty parameter object.
  EXPECT_TRUE(online->ParamKeysAndTypes().empty());
  EXPECT_EQ(counter->count, 1);
  EXPECT_TRUE(Shown(hub->MiniGameButton));
  EXPECT_FALSE(gs->isConect);
  EXPECT_FALSE(rt.log().Contains(kZonePassword)) << "the zone password never reaches the log";
  EXPECT_TRUE(rt.log().Contains("PlayerOnline"));
  // Catching up first gives a surplus login the chance to show in the count.
  CatchUpWithPeer();
  EXPECT_EQ(CountOf(peer, wire::MessageKind::Login), 1u);
}

TEST_F(Session, ReturningHomeWithAConnectedClientAdoptsItWithoutANewLogin) {
  LogIn();
  std::shared_ptr<GameClient> first = gs->gsConnectObj;
  // The home screen's closing removes every listener; its next record connects again.
  for (int visit = 0; visit < 2; ++visit) {
    // Leaves the client connected but without listeners, which is the state the adopting path has
    // to repair.
    first->RemoveAllHandlers();
    gs->ConnectGSSever();
    // No login event follows an adoption, so the attempt is still pending until the notice below
    // arrives.
    EXPECT_TRUE(gs->Isconecting());
    EXPECT_EQ(gs->gsConnectObj, first);

    KeyValueObject notice;
    notice.PutText("Message", "Bảo trì lúc 23h");
    Respond("SendNotifycation", notice);
    EXPECT_EQ(hub->messageAlert->text(), "Bảo trì lúc 23h") << "the lobby handler is registered again";
    EXPECT_FALSE(gs->Isconecting()) << "any response clears the attempt";
    // The handler logs one line per response: one after the first visit, two after the second. A
    // handler registered twice would log more.
    EXPECT_EQ(rt.log().Count("cmd = SendNotifycation"), static_cast<size_t>(visit + 1)) << "registered once";
  }
  // A new client would open a second connection; the short wait gives it time to appear.
  EXPECT_FALSE(peer.AwaitConnections(2, 200ms));
  CatchUpWithPeer();
  EXPECT_EQ(CountOf(peer, wire::MessageKind::Login), 1u);
  std::optional<PeerMessage> second_online = peer.AwaitRequest("PlayerOnline", 0ms, 1);
  EXPECT_FALSE(second_online) << "PlayerOnline goes once per zone login";
}

TEST_F(Session, ALoginErrorShowsThePopupAndAReplacedClientIsDisconnected) {
  peer.RefuseLogins("Sai mật khẩu");
  gs->ConnectGSSever();
  ASSERT_TRUE(rt.PumpUntil([&] { return Shown(hub->SmallPOPUP); }, kWatchdog));
  EXPECT_EQ(hub->Title->text(), "Lỗi Kết nối!");
  EXPECT_EQ(hub->Content->text(), "Không thể đăng nhập đến sever");
  // The client is published in OnLogin, which a refused login does not reach.
  EXPECT_FALSE(GameServerConnection::IsInitialized());
  std::shared_ptr<GameClient> refused = gs->gsConnectObj;
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->IsConnected()) << "the client stays connected; nothing retries";
  EXPECT_EQ(CountOf(peer, wire::MessageKind::Login), 1u);

  // The next attempt makes a new client; the old one says goodbye instead of lingering.
  peer.AcceptLogins();
  // With no shared client to adopt, this builds a new one, and UseClient retires the refused
  // client because it was never shared.
  gs->ConnectGSSever();
  EXPECT_NE(gs->gsConnectObj, refused);
  std::optional<PeerMessage> goodbye = peer.AwaitMessage(wire::MessageKind::Goodbye, kWatchdog);
  ASSERT_TRUE(goodbye) << "the replaced client was not disconnected";
  // Session 1 is the first connection, so the goodbye comes from the refused client and not from
  // its replacement.
  EXPECT_EQ(goodbye->session, 1);
  // The two are equal only once OnLogin has published the new client, so this waits for the second
  // login to finish.
  ASSERT_TRUE(rt.PumpUntil([&] { return GameServerConnection::gameServer == gs->gsConnectObj; }, kWatchdog));
  EXPECT_EQ(CountOf(peer, wire::MessageKind::Login), 2u);
}

TEST_F(Session, AFailedConnectOffersOnlyTheWayBackToTheLoginScreen) {
  // Stopped before the attempt, so the connection event reports failure and no login is sent.
  peer.StopListening();
  // Turned on by hand, so that the check below proves the handler turned it off.
  hub->ENABLE_LOADING(true);
  gs->ConnectGSSever();
  ASSERT_TRUE(rt.PumpUntil([&] { return Shown(hub->BigPopup); }, kWatchdog));
  EXPECT_FALSE(Shown(hub->LOADING));
  EXPECT_EQ(hub->BTitle->text(), "Lỗi Kết nối! ");
  EXPECT_EQ(hub->BContent->text(), " Không thể kết nối máy chủ sever");
  EXPECT_FALSE(Shown(hub->BtnCloseBig));
  // The popup keeps its OK action as an object and a method name; pressing OK resolves the name
  // through GSConnection::Methods.
  EXPECT_EQ(hub->FunctionName.object.Get(), &gs->Object());
  EXPECT_EQ(hub->FunctionName.method, "BackToLogin");

  PressBigPopupOk();
  rt.Step();
  // One load happened before the failure and the second is the one BackToLogin asks for.
  EXPECT_EQ(rt.log().Count("scene loaded: LoginScene"), 2u) << "the login screen opens again";
  EXPECT_FALSE(Shown(hub->BigPopup));
  EXPECT_EQ(gs->gsConnectObj, nullptr);
}

TEST_F(Session, ALostConnectionInTheLobbyLeadsBackToLoginAndANewConnection) {
  LogIn();
  // The first session's "PlayerOnline" must have reached the peer before the cut, or the
  // count below would miss it.
  ASSERT_TRUE(peer.AwaitRequest("PlayerOnline", kWatchdog, 0));
  // Holding a reference keeps the old client alive, so the pointer comparisons below cannot be
  // fooled by a reused address.
  std::shared_ptr<GameClient> lost = gs->gsConnectObj;
  hub->ENABLE_LOADING(true);
  peer.Drop(session, "server restart");
  ASSERT_TRUE(rt.PumpUntil([&] { return Shown(hub->BigPopup); }, kWatchdog)) << rt.log().Text();
  EXPECT_FALSE(Shown(hub->LOADING));
  EXPECT_EQ(hub->BTitle->text(), "Lỗi Kết nối! ");
  EXPECT_EQ(hub->BContent->text(), " Mất kết nối với máy chủ đến sever");
  EXPECT_FALSE(Shown(hub->BtnCloseBig));
  // OnConnectionLost publishes the client again, lost or not.
  EXPECT_EQ(GameServerConnection::gameServer, lost);

  PressBigPopupOk();
  rt.Step();
  EXPECT_EQ(rt.log().Count("scene loaded: LoginScene"), 2u) << "the login screen opens again";
  EXPECT_EQ(HudMessage::instance.Get(), hub) << "the first hub stays";
  EXPECT_EQ(GameServerConnection::gameServer, lost) << "the lost client stays until a new login";
  EXPECT_EQ(gs->gsConnectObj, nullptr);

  // The shared client is still set but no longer connected, so ConnectGSSever passes over it and
  // creates a new one.
  LogIn();
  EXPECT_NE(gs->gsConnectObj, lost);
  EXPECT_NE(session, 1) << "a new server session";
  EXPECT_EQ(CountOf(peer, wire::MessageKind::Login), 2u);
  EXPECT_TRUE(peer.AwaitRequest("PlayerOnline", kWatchdog, 1)) << rt.log().Text();
}

TEST_F(Session, QuickGameJoinsTheOfferedRoomOrCreatesOne) {
  LogIn();
  KeyValueObject offer = Reply(true);
  offer.PutInt("RoomType", 1);
  offer.PutInt("IdRoom", 12);
  offer.PutInt("GameKind", 4);
  hub->ENABLE_LOADING(true);
  Respond("RequestQuickGame", offer);
  EXPECT_FALSE(Shown(hub->LOADING));
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join);
  // ElementsAre fixes the order of the parameters as well as their names and types.
  EXPECT_THAT(join->ParamKeysAndTypes(),
              ElementsAre(Pair("IdRoom", ValueType::Int), Pair("GameKind", ValueType::Int),
                          Pair("RoomType", ValueType::Int), Pair("IdUser", ValueType::Text),
                          Pair("NameUser", ValueType::Text), Pair("Password", ValueType::Text)));
  KeyValueObjectPtr params = join->Params();
  EXPECT_EQ(params->GetInt("IdRoom"), 12);
  EXPECT_EQ(params->GetInt("GameKind"), 4);
  EXPECT_EQ(params->GetInt("RoomType"), 1);
  EXPECT_EQ(params->GetText("IdUser"), "u-1001");
  EXPECT_EQ(params->GetText("NameUser"), "Lan");
  EXPECT_EQ(params->GetText("Password"), "");

  // Kind 9 differs from the 4 in the offer above, so the create request is seen to take its kind
  // from here and not from the last offer.
  MainMenu::GAMEKIND = 9;
  Respond("RequestQuickGame", Reply(false));
  // The response first turned the overlay off; CREATEROOM then turned it on again for its own
  // request.
  EXPECT_TRUE(Shown(hub->LOADING)) << "the create request waits for its answer";
  std::optional<PeerMessage> create = peer.AwaitRequest("CreateRoom", kWatchdog);
  ASSERT_TRUE(create);
  EXPECT_THAT(create->ParamKeysAndTypes(),
              ElementsAre(Pair("GameKind", ValueType::Int), Pair("RoomType", ValueType::Int),
                          Pair("IdUser", ValueType::Text), Pair("Password", ValueType::Text),
                          Pair("NameUser", ValueType::Text)));
  EXPECT_EQ(create->Params()->GetInt("GameKind"), 9);
  EXPECT_EQ(create->Params()->GetInt("RoomType"), 0);

  // An offer without its room is not followed.
  KeyValueObject broken = Reply(true);
  // The room id is present but as text, not as an integer, so the offer counts as having no room.
  broken.PutText("IdRoom", "12");
  Respond("RequestQuickGame", broken);
  CatchUpWithPeer();
  // Index 0 is the join sent for the valid offer; a second one would mean the broken offer was
  // followed.
  EXPECT_FALSE(peer.AwaitRequest("PlayerJoinRoom", 0ms, 1));
}

TEST_F(Session, CreateAndJoinAnswersStoreTheSnapshotAndOpenTheTableByEitherName) {
  for (const char* table : {"GamePhom", "GameBaiCao", "GameTLMN", "GameXiPe", "GameMauBinh", "GameCatte",
                            "GameXiZach", "GameTaiXiu"}) {
    // EnterRoom refuses a scene the runtime does not have, so the tables are registered with
    // builders that do nothing.
    Scenes::RegisterTableScene(rt.rt(), table, [](Runtime&) {});
  }
  LogIn();
  struct Case {
    const char* command;
    int kind;
    const char* hub_scene;
    const char* scene;
  };
  // The hub's name and the loaded scene are separate mappings. Kinds 6 and 12 both open
  // "GameXiPe", while the hub calls them "XITO" and "XIPE"; only kind 3 has the same name in both.
  const Case cases[] = {
      {"PlayerJoinRoom", 4, "PHOM", "GamePhom"},   {"CreateRoom", 9, "CAO", "GameBaiCao"},
      {"PlayerJoinRoom", 3, "GameTLMN", "GameTLMN"}, {"PlayerJoinRoom", 6, "XITO", "GameXiPe"},
      {"CreateRoom", 12, "XIPE", "GameXiPe"},        {"PlayerJoinRoom", 5, "MAUBINH", "GameMauBinh"},
      {"PlayerJoinRoom", 8, "CATTE", "GameCatte"},   {"PlayerJoinRoom", 10, "XIDACH", "GameXiZach"},
      {"PlayerJoinRoom", 7, "TAIXIU", "GameTaiXiu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hub_scene);
    KeyValueObject reply = RoomReply(c.kind, 2);
    Respond(c.command, reply);
    // The step lets the requested scene load take effect before the scene name is read.
    rt.Step();
    EXPECT_EQ(rt->CurrentSceneName(), c.scene);
    EXPECT_EQ(hub->CURRENTSCENE, c.hub_scene);
    ASSERT_TRUE(GameServerConnection::PersistentData());
    // Compared by content, because EnterRoom stores a copy of the reply.
    EXPECT_EQ(*GameServerConnection::PersistentData(), reply);
    EXPECT_EQ(MainMenu::GAMEKIND, c.kind);
    EXPECT_EQ(MainMenu::ROOMTYPE, 2);
  }
  // A refused create changes nothing.
  KeyValueObjectPtr last = GameServerConnection::PersistentData();
  Respond("CreateRoom", Reply(false));
  rt.Step();
  EXPECT_EQ(GameServerConnection::PersistentData(), last);
  EXPECT_EQ(rt->CurrentSceneName(), "GameTaiXiu");
}

TEST_F(Session, AnAcceptedInvitationToAKindSixRoomOpensTheXiToTableAndOtherJoinsTheXiPeTable) {
  for (std::string_view table : {Scenes::GAME_XI_PE, Scenes::GAME_XI_TO}) {
    Scenes::RegisterTableScene(rt.rt(), table, [](Runtime&) {});
  }
  LogIn();
  KeyValueObject invite;
  invite.PutText("NameUser", "Minh");
  invite.PutInt("GameKind", 6);
  invite.PutInt("IdRoom", 7);
  invite.PutLong("Money", 1000);
  struct Case {
    const char* how;
    std::function<void()> join;
    const char* scene;
  };
  KeyValueObject offer = Reply(true);
  offer.PutInt("RoomType", 0);
  offer.PutInt("IdRoom", 7);
  offer.PutInt("GameKind", 6);
  // The quick game sits between two invitations to show that each join is judged afresh: an
  // earlier invitation does not colour it, and it does not spoil the next one.
  const Case cases[] = {
      {"the invitation accepted", [&] { Respond("InviteUserJoinRoom", invite); PressBigPopupOk(); }, "XITO"},
      {"a quick game into the same room", [&] { Respond("RequestQuickGame", offer); }, "GameXiPe"},
      {"an invitation accepted again", [&] { Respond("InviteUserJoinRoom", invite); PressBigPopupOk(); }, "XITO"},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.join();
    // The join must have gone out before its answer is played. The counter moves the index on, 0
    // to 2 in this loop and 3 after it.
    std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog, sent++);
    ASSERT_TRUE(join);
    Respond("PlayerJoinRoom", RoomReply(6, 0));
    rt.Step();
    EXPECT_EQ(rt->CurrentSceneName(), c.scene);
    EXPECT_EQ(hub->CURRENTSCENE, "XITO") << "the hub's name of kind 6 either way";
  }
  // The answer to another room than the one accepted is no invitation's.
  Respond("InviteUserJoinRoom", invite);
  PressBigPopupOk();
  ASSERT_TRUE(peer.AwaitRequest("PlayerJoinRoom", kWatchdog, sent++));
  KeyValueObject other = RoomReply(6, 0);
  // The accepted invitation was for room 7, so an answer for room 8 is treated as an ordinary
  // join.
  other.PutInt("IdRoom", 8);
  Respond("PlayerJoinRoom", other);
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "GameXiPe");
}

TEST_F(Session, AFailedJoinAsksToCreateARoomAndKeepsItsTextOutOfTheLog) {
  LogIn();
  KeyValueObject refused = Reply(false);
  // The marker is distinctive enough that finding it in the log could only mean the server's text
  // was written there.
  refused.PutText("Password", "Sai mật khẩu phòng pw-314159");
  Respond("PlayerJoinRoom", refused);
  EXPECT_TRUE(Shown(hub->BigPopup));
  EXPECT_TRUE(Shown(hub->BtnCloseBig));
  EXPECT_EQ(hub->BTitle->text(), "Vào game thất bại !");
  EXPECT_EQ(hub->BContent->text(), "Sai mật khẩu phòng pw-314159\n Bạn có muốn tạo phòng chơi mới không ?  ?");
  EXPECT_FALSE(rt.log().Contains("pw-314159"));
  EXPECT_EQ(hub->FunctionName.method, "CREATEROOM");

  MainMenu::GAMEKIND = 8;
  // The OK runs CREATEROOM, which sends the request, closes the popup and leaves the overlay on
  // until an answer comes.
  PressBigPopupOk();
  EXPECT_FALSE(Shown(hub->BigPopup));
  EXPECT_TRUE(Shown(hub->LOADING));
  std::optional<PeerMessage> create = peer.AwaitRequest("CreateRoom", kWatchdog);
  ASSERT_TRUE(create);
  EXPECT_EQ(create->Params()->GetInt("GameKind"), 8);

  Respond("PlayerJoinRoom", Reply(false));
  // Without a reason from the server the text starts with the bare line break that normally
  // separates reason and question.
  EXPECT_EQ(hub->BContent->text(), "\n Bạn có muốn tạo phòng chơi mới không ?  ?");
}

// A kind with no short name (11) and one whose table is not built here (4): the join is
// refused before it touches the last room's snapshot and the play state.
TEST_F(Session, AJoinToAKindWithoutATableLoadsNothingAndKeepsTheLastRoom) {
  LogIn();
  auto last = std::make_shared<KeyValueObject>(RoomReply(3, 1));
  // Stands for the last room; the checks compare this pointer, so even an equal replacement would
  // fail.
  GameServerConnection::SetPersistentData(last);
  MainMenu::GAMEKIND = 3;
  MainMenu::ROOMTYPE = 1;
  for (int kind : {11, 4}) {
    SCOPED_TRACE(kind);
    // The overlay must go off although the room is refused, since that happens before the command
    // is looked at.
    hub->ENABLE_LOADING(true);
    Respond("PlayerJoinRoom", RoomReply(kind, 2));
    rt.Step();
    EXPECT_EQ(rt->CurrentSceneName(), "LoginScene");
    EXPECT_FALSE(Shown(hub->LOADING));
    EXPECT_TRUE(rt.log().Contains(LogLevel::Error, "game kind " + std::to_string(kind)));
    EXPECT_EQ(hub->CURRENTSCENE, "LoginScene");
    EXPECT_EQ(GameServerConnection::PersistentData(), last);
    EXPECT_EQ(MainMenu::GAMEKIND, 3);
    EXPECT_EQ(MainMenu::ROOMTYPE, 1);
  }
  // The snapshot is shared static state, so the test clears what it stored.
  GameServerConnection::SetPersistentData(nullptr);
}

TEST_F(Session, InvitationsNoticesAndTheTaiXiuTimetable) {
  LogIn();
  KeyValueObject invite;
  invite.PutText("NameUser", "Minh");
  invite.PutInt("GameKind", 4);
  invite.PutInt("IdRoom", 12);
  invite.PutLong("Money", 5000);
  Respond("InviteUserJoinRoom", invite);
  EXPECT_EQ(hub->BTitle->text(), "Mời vào phòng !!");
  EXPECT_EQ(hub->BContent->text(),
            "Người chơi [25FF08]Minh[-] đã mời bạn vào chơi Phỏm\n Phòng [FF2C08]12[-] với mức cược [FF2C08]5000[-]");
  EXPECT_EQ(hub->FunctionName.method, "OnOkInvite");

  // A second invitation while the popup shows is dropped.
  invite.PutInt("IdRoom", 13);
  // Same invitation with room 13 in place of 12, so the popup text and the later join both show
  // which one was kept.
  Respond("InviteUserJoinRoom", invite);
  EXPECT_NE(hub->BContent->text().find("[FF2C08]12[-]"), std::string::npos);

  // Accepting joins the room of the first one.
  PressBigPopupOk();
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 12);
  EXPECT_EQ(join->Params()->GetInt("GameKind"), 4);
  EXPECT_EQ(join->Params()->GetText("IdUser"), "u-1001");

  KeyValueObject notice;
  notice.PutText("Message", "Sự kiện x2 xu");
  Respond("SendNotifycation", notice);
  EXPECT_TRUE(Shown(hub->Alertz));
  EXPECT_EQ(hub->messageAlert->text(), "Sự kiện x2 xu");
  // Commands match letter for letter: the spelling corrected is another command.
  notice.PutText("Message", "other");
  // Differs from the accepted command by its spelling alone, so the alert must keep the earlier
  // text.
  Respond("SendNotification", notice);
  EXPECT_EQ(hub->messageAlert->text(), "Sự kiện x2 xu");

  KeyValueObject timetable;
  timetable.PutInt("Time", 25);
  Respond("TaiXiuTimeTable", timetable);
  EXPECT_TRUE(rt.log().Contains("25"));
  ASSERT_TRUE(hub->TaiXiuPanel);
  EXPECT_EQ(hub->TaiXiuPanel->TXTime, 25) << "the hub's countdown starts from the server's time";

  // Whatever arrives turns the overlay off, commands this handler ignores included.
  for (const char* ignored : {"IsHasDisconnect", "ConnectSever", "SomethingElse"}) {
    // Turned on again in each pass, so that every command is seen to turn it off by itself.
    hub->ENABLE_LOADING(true);
    Respond(ignored, KeyValueObject());
    EXPECT_FALSE(Shown(hub->LOADING)) << ignored;
  }
}

TEST_F(Session, TheReconnectionAnswerRecordsTheSnapshotAndTheTableSceneOnly) {
  LogIn();
  KeyValueObject no = Reply(false);
  // The refusal names a kind on purpose: had the handler used it, CURRENTSCENE would no longer be
  // empty.
  no.PutInt("GameKind", 8);
  Respond("Reconnet", no);
  // The flag is set for a refusal too; it says that an answer came, not that it was positive.
  EXPECT_TRUE(GameConfig::isReconnect);
  EXPECT_EQ(GameServerConnection::PersistentData(), nullptr);
  EXPECT_EQ(Scenes::CURRENTSCENE, "");

  KeyValueObject yes = RoomReply(8, 1);
  Respond("Reconnet", yes);
  ASSERT_TRUE(GameServerConnection::PersistentData());
  EXPECT_EQ(*GameServerConnection::PersistentData(), yes);
  EXPECT_EQ(GameConfig::gameKind, 8);
  EXPECT_EQ(Scenes::CURRENTSCENE, "GameCatte");
  // Gives a load the chance to happen, so that the unchanged scene name means none was requested.
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "LoginScene") << "no scene is loaded";
}

// GSConnection::OnDestroyed only removes its handlers, so the goodbye has to come from the
// shutdown of the shared connection.
TEST_F(Session, QuittingTheAppDisconnectsTheSharedClient) {
  LogIn();
  rt->Quit();
  rt->Shutdown();
  EXPECT_TRUE(peer.AwaitMessage(wire::MessageKind::Goodbye, kWatchdog));
}

}  // namespace
}  // namespace velmora

/*
 * Drives the room list screen against an in-process game server peer and web service peer, feeding
 * it replies and checking the rows, the requests it sends, the popups and the scene it loads. Open
 * logs in when needed, loads the scene and answers its first list request, so a test starts from a
 * known list. Reply then plays the server: it sends an answer and pumps until the log shows the
 * screen has taken it, with no need for a request to have come first. After a reply or a click,
 * tests step the runtime before they read the rows or the current scene.
 */
#include "session/list_room_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/ui_input.h"
#include "session/connect_room_scene.h"
#include "session/session_test_support.h"
#include "testing/web_service_peer.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

// The defaults describe an open, waiting room, so {3, 2000, 3} is enough for room 3 with stake
// 2000 and three players seated.
struct Room {
  int id;
  int64_t money;
  int seated;
  bool started = false;
  std::string password = "";
};

// Builds the server's list reply with its wire keys. It carries the password text itself, as the
// server does, so a test can check that the screen reduces it to a flag. Seats and time are fixed
// at 4 and 30, which is why two seated players read "2/4".
KeyValueObject List(const std::vector<Room>& rooms) {
  std::vector<KeyValueObjectPtr> entries;
  for (const Room& r : rooms) {
    auto e = std::make_shared<KeyValueObject>();
    e->PutInt("IdRoom", r.id);
    e->PutLong("Money", r.money);
    e->PutInt("MaxMember", 4);
    e->PutInt("NumberMember", r.seated);
    e->PutInt("Time", 30);
    e->PutText("Password", r.password);
    e->PutBool("isStartGame", r.started);
    entries.push_back(e);
  }
  KeyValueObject list;
  list.PutObjectArray("ArrayData", entries);
  return list;
}

// A successful answer for room 7, shared by create, join and quick game replies. The kind and room
// type are parameters because tests give values that differ from the screen's own, to see which of
// the two the screen uses.
KeyValueObject Entered(int kind, int roomType = 1) {
  KeyValueObject reply;
  reply.PutBool("Success", true);
  reply.PutInt("RoomType", roomType);
  reply.PutInt("GameKind", kind);
  reply.PutInt("IdRoom", 7);
  return reply;
}

// The web handler answers the user record request with a full player and any other path with an
// error reply and no data. The game kind is a static that outlives a test, so the constructor sets
// it again each time; a test wanting another kind changes it before Open.
class RoomListTest : public testing::LobbyTest {
 protected:
  RoomListTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    SetCurrentSettings(settings);
    web.SetHandler([](const WebServiceRequest& request) {
      if (request.raw_path.find("/getuserinfo/") != std::string::npos) {
        return WebServiceReply::Json(web_test::PlayerReply("u-1001", "k-1"));
      }
      return WebServiceReply::Json(R"({"error":true,"message":"","data":[]})");
    });
    RegisterConnectRoomScene(rt.rt());
    // Empty scenes suffice, as tests check only which name was loaded. Kinds 11 and 12 get no
    // scene here, and one test depends on that.
    for (const char* scene : {"GameBaiCao", "CAO", "GamePhom", "PHOM"}) rt->RegisterScene(scene, [](Runtime&) {});
    auto avatar = std::make_shared<TextureAsset>();
    // The header's avatar check needs this texture to be present, or the picture would have
    // nothing to show.
    rt->Assets().AddTexture("AvatarPicture/3", avatar);
    MainMenu::GAMEKIND = 9;
  }

  // Logged in (once), the home screen closed, the room list open with its first list shown.
  void Open(const std::vector<Room>& rooms = {}) {
    if (!GameServerConnection::IsInitialized()) LogIn();
    // Requests are indexed from 0 over the whole connection, so the count taken before the load is
    // the index of the coming one. On a second Open in one test it is at least 1, and the wait
    // cannot be met by the earlier request.
    size_t lists = SentCount("GetListRoom");
    GameServerConnection::gameServer->RemoveAllHandlers();
    rt->LoadScene("ConnectRoom");
    rt.Step(2);
    screen = ListRoomController::instance.Get();
    // A failed ASSERT here returns from Open only, not from the test that called it.
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(peer.AwaitRequest("GetListRoom", kWatchdog, lists));
    Reply("GetListRoom", List(rooms));
  }

  // The server answers `command`; pumps until the screen has taken it.
  void Reply(std::string_view command, const KeyValueObject& params) {
    std::string seen = "cmd = " + std::string(command);
    // Counted before sending, because the same command may already have been answered in this
    // test; waiting for the line merely to exist would then return at once.
    size_t before = rt.log().Count(seen);
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count(seen) > before; }, kWatchdog)) << command;
  }

  // The rows of the grid by room id, in order.
  std::vector<std::string> Rows() {
    std::vector<std::string> names;
    for (SceneObject* row : screen->gridRoom->Children()) {
      // A rebuilt list can still have its old rows as children while they wait to be destroyed;
      // counting them would show both lists at once.
      if (!row->IsDestroying()) names.push_back(row->Name());
    }
    return names;
  }
  // Skips dying rows just as Rows does, so index i means the same row in both. Gives null past the
  // last live row.
  ItemRoomController* Row(size_t i) {
    std::vector<SceneObject*> live;
    for (SceneObject* row : screen->gridRoom->Children()) {
      if (!row->IsDestroying()) live.push_back(row);
    }
    return i < live.size() ? live[i]->GetComponent<ItemRoomController>() : nullptr;
  }

  WebServicePeer web;
  // Refreshed by each Open. A test that leaves the scene opens it again before it uses this
  // pointer.
  ListRoomController* screen = nullptr;
};

TEST_F(RoomListTest, StartListsTheKindsRoomsAndFillsTheHeader) {
  // Set before the scene loads, so the screen finds the kick pending when it opens.
  GameConfig::isBeKick = true;
  Open({{0, 5000, 2, false, "secret"}, {1, 100000, 4, true}});
  EXPECT_EQ(hub->CURRENTSCENE, "ConnectRoom");
  EXPECT_EQ(screen->textGameName->text(), "Cào");
  EXPECT_EQ(screen->gameName, "GameBaiCao");
  std::optional<PeerMessage> list = peer.AwaitRequest("GetListRoom", kWatchdog);
  EXPECT_THAT(list->ParamKeysAndTypes(), ElementsAre(Pair("GameKind", ValueType::Int), Pair("RoomType", ValueType::Int)));
  EXPECT_EQ(list->Params()->GetInt("GameKind"), 9);
  EXPECT_EQ(list->Params()->GetInt("RoomType"), 0);
  EXPECT_EQ(hub->messageAlert->text(), "Chủ phòng đã kick bạn ra khỏi phòng");
  EXPECT_FALSE(GameConfig::isBeKick) << "the kick alert shows once";
  EXPECT_TRUE(rt.log().Contains("SO PHONG : 2"));

  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("0", "1"));
  // The row label is the id plus one: room 0 reads "Bàn 1".
  EXPECT_EQ(Row(0)->textIDRoom->text(), "Bàn 1");
  EXPECT_EQ(Row(0)->textBetValue->text(), "5.000");
  EXPECT_EQ(Row(0)->textNumPlayer->text(), "2/4");
  EXPECT_TRUE(Row(0)->objLock->ActiveSelf());
  EXPECT_FALSE(Row(1)->objLock->ActiveSelf());
  EXPECT_FALSE(hub->LOADING->ActiveSelf());

  // The player's record comes from the web service, separately from the list, so the header needs
  // its own wait.
  ASSERT_TRUE(rt.PumpUntil([&] { return screen->textUserName->text() == "Lan"; }, kWatchdog));
  EXPECT_EQ(screen->textUserMoney->text(), "1.500");
  EXPECT_EQ(screen->textID->text(), "u-1001");
  EXPECT_NE(screen->imgUserAvatar->texture(), nullptr);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, "k-1") << "the record replaces the player's";

  // An empty list leaves an empty grid; a tab asks for its room type.
  screen->onBtn2();
  EXPECT_TRUE(hub->LOADING->ActiveSelf());
  // Index 1 is the second list request, after the one Open answered. Asking for the same index
  // again returns the same message.
  ASSERT_TRUE(peer.AwaitRequest("GetListRoom", kWatchdog, 1));
  EXPECT_EQ(peer.AwaitRequest("GetListRoom", kWatchdog, 1)->Params()->GetInt("RoomType"), 2);
  Reply("GetListRoom", List({}));
  rt.Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(rt.log().Contains("SO PHONG : 0"));
}

TEST_F(RoomListTest, FiltersAndAStableSortShareOneDirection) {
  // Room 1 comes twice. The last entry wins but keeps the first one's place, so room 1 ends up not
  // started, with 0 players instead of 3.
  Open({{0, 3000, 1}, {1, 1000, 3, true}, {2, 3000, 2}, {3, 2000, 3}, {1, 1000, 0}});
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("0", "1", "2", "3")) << "a repeated id replaces the earlier entry in its place";
  EXPECT_FALSE(screen->listRoomItem[1].isStart);

  screen->SortListRoom(0);  // by stake, descending first; equal stakes keep their order
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("0", "2", "3", "1"));
  // Ascending stakes are 1000, 2000, 3000, 3000. Rooms 0 and 2 tie and stay in the order the
  // previous sort left them, giving 1, 3, 0, 2.
  screen->SortListRoom(0);
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("1", "3", "0", "2"));
  screen->SortListRoom(1);  // the flag is shared: descending again, now by players
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("3", "2", "0", "1"));
  screen->SortListRoom(1);
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("1", "0", "2", "3")) << "a stake sort then a players sort: by players ascending";
  // A key that is neither stake nor players leaves the order as it was.
  screen->SortListRoom(7);
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("1", "0", "2", "3"));

  Reply("GetListRoom", List({{0, 3000, 1}, {1, 1000, 3, true}, {2, 3000, 2, true}}));
  screen->OnClickFilter(2);  // started rooms
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("1", "2"));
  // Kept to compare by identity: a rebuild would give the same names in new objects, which Rows
  // could not tell apart.
  SceneObject* first = screen->gridRoom->Child(0);
  screen->OnClickFilter(2);
  rt.Step();
  EXPECT_EQ(screen->gridRoom->Child(0), first) << "the same filter rebuilds nothing";
  screen->OnClickFilter(1);
  rt.Step();
  EXPECT_THAT(Rows(), ElementsAre("0"));
  screen->OnClickFilter(3);
  rt.Step();
  EXPECT_TRUE(Rows().empty()) << "no reply marks a tournament room";

  screen->OnClickFilter(0);
  // This tab hides started rooms before the filter runs. Room 1 is dropped by the tab and room 0
  // by the started filter, so nothing is left.
  screen->onTabWaiting();
  Reply("GetListRoom", List({{0, 3000, 1}, {1, 1000, 3, true}}));
  screen->OnClickFilter(2);
  rt.Step();
  EXPECT_TRUE(Rows().empty()) << "after the waiting tab started rooms never show";
}

TEST_F(RoomListTest, CreateLoadsTheTablesSceneNameAndJoinTheShortName) {
  Open();
  screen->OnClickCreateGame();
  std::optional<PeerMessage> create = peer.AwaitRequest("CreateRoom", kWatchdog);
  ASSERT_TRUE(create);
  // ElementsAre is ordered, so the order of the keys is checked along with their names and types.
  EXPECT_THAT(create->ParamKeysAndTypes(),
              ElementsAre(Pair("GameKind", ValueType::Int), Pair("RoomType", ValueType::Int),
                          Pair("IdUser", ValueType::Text), Pair("Password", ValueType::Text),
                          Pair("NameUser", ValueType::Text)));
  EXPECT_EQ(create->Params()->GetInt("RoomType"), 0);
  // The request asked for type 0 and the reply says 2, which shows that the stored room type is
  // taken from the reply.
  Reply("CreateRoom", Entered(9, 2));
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "GameBaiCao");
  EXPECT_EQ(Scenes::CURRENTSCENE, "GameBaiCao");
  EXPECT_EQ(MainMenu::ROOMTYPE, 2);
  ASSERT_NE(GameServerConnection::persistentData, nullptr);
  EXPECT_EQ(GameServerConnection::persistentData->GetInt("IdRoom"), 7);

  Open();
  // The same kind as the create above, yet a join loads the short scene name.
  Reply("PlayerJoinRoom", Entered(9));
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), "CAO");
  EXPECT_EQ(hub->CURRENTSCENE, "CAO");
}

TEST_F(RoomListTest, AKindWithoutASceneLoadsNothingAndKeepsTheSnapshot) {
  // Kind 12 has no scene name at all, while kind 11 further down has a name that is not
  // registered. Both must leave the player on the list.
  MainMenu::GAMEKIND = 12;
  Open();
  // Kind 4 only makes this object distinct. The later checks compare pointers, so even an equal
  // copy stored in its place would fail them.
  auto snapshot = std::make_shared<KeyValueObject>(Entered(4));
  GameServerConnection::SetPersistentData(snapshot);
  Reply("CreateRoom", Entered(12));
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "ConnectRoom");
  EXPECT_EQ(GameServerConnection::persistentData, snapshot);
  MainMenu::GAMEKIND = 11;  // a name without a scene here
  Reply("PlayerJoinRoom", Entered(11));
  Reply("CreateRoom", Entered(11));
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "ConnectRoom");
  EXPECT_EQ(GameServerConnection::persistentData, snapshot);
  EXPECT_TRUE(rt.log().Contains(LogLevel::Error, "has no table scene"));

  KeyValueObject refused;
  refused.PutBool("Success", false);
  Reply("CreateRoom", refused);
  EXPECT_FALSE(hub->LOADING->ActiveSelf());
  // A refused join is reported as a wrong password, although the reply carries no reason.
  Reply("PlayerJoinRoom", refused);
  EXPECT_EQ(hub->Title->text(), "Mật Khẩu !");
  EXPECT_EQ(hub->Content->text(), "Sai Mật Khẩu !!");
}

TEST_F(RoomListTest, ARoomWithAPasswordAsksForItAndAnEmptyOneSendsNothing) {
  Open({{0, 5000, 2, false, "secret"}, {4, 5000, 1}});
  rt.Step();
  // Room 4 has no password, so the click sends the join at once with an empty text.
  Row(1)->OnClickSelectRoom();
  std::optional<PeerMessage> open_join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(open_join);
  EXPECT_THAT(open_join->ParamKeysAndTypes(),
              ElementsAre(Pair("IdRoom", ValueType::Int), Pair("GameKind", ValueType::Int),
                          Pair("RoomType", ValueType::Int), Pair("Password", ValueType::Text),
                          Pair("IdUser", ValueType::Text), Pair("NameUser", ValueType::Text)));
  EXPECT_EQ(open_join->Params()->GetInt("IdRoom"), 4);
  EXPECT_EQ(open_join->Params()->GetText("Password"), "");

  Row(0)->OnClickSelectRoom();
  EXPECT_TRUE(screen->PanelPassInput->ActiveSelf());
  EXPECT_EQ(screen->RoomInfo->text(), "Bàn 0") << "the panel shows the id itself";
  EXPECT_FALSE(hub->LOADING->ActiveSelf()) << "the panel waits for the player, under no overlay";
  // The field is still empty, so this must raise the alert and send nothing. A join sent here
  // would take index 1 and fail the password check below.
  screen->onSubmitPass();
  EXPECT_EQ(hub->Title->text(), "Nhập Mật Khẩu !!");
  EXPECT_EQ(hub->Content->text(), "Vui Lòng Nhập Mật Khẩu Để Vào Phòng !!!");
  // Deliberately not the list's "secret": the typed text does not contain that word, so the log
  // search below can only find a password that came from the list.
  screen->CurrentPassword->SetText("s3cret");
  screen->onSubmitPass();
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog, 1);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 0);
  EXPECT_EQ(join->Params()->GetText("Password"), "s3cret");
  EXPECT_EQ(SentCount("PlayerJoinRoom"), 2u) << "the empty submit sent nothing";
  EXPECT_TRUE(screen->PanelPassInput->ActiveSelf()) << "the submit does not hide the panel";
  EXPECT_FALSE(rt.log().Contains("secret")) << "the list's passwords are never kept or logged";
  screen->onClosePass();
  EXPECT_FALSE(screen->PanelPassInput->ActiveSelf());
}

TEST_F(RoomListTest, QuickGameJoinsTheOfferOrCreatesARoom) {
  Open();
  // Moves the tab to type 1, so that the quick game's type can be told apart from the 0 used for
  // creating.
  screen->onBtn1();
  Reply("GetListRoom", List({}));
  screen->OnClickQuickGame();
  std::optional<PeerMessage> quick = peer.AwaitRequest("RequestQuickGame", kWatchdog);
  ASSERT_TRUE(quick);
  EXPECT_THAT(quick->ParamKeysAndTypes(), ElementsAre(Pair("GameKind", ValueType::Int), Pair("RoomType", ValueType::Int),
                                                      Pair("IdUser", ValueType::Text)));
  EXPECT_EQ(quick->Params()->GetInt("RoomType"), 1) << "the tab's room type";

  KeyValueObject refused;
  refused.PutBool("Success", false);
  // With no room on offer the screen creates one by itself, and with type 0 rather than the tab's
  // 1.
  Reply("RequestQuickGame", refused);
  std::optional<PeerMessage> create = peer.AwaitRequest("CreateRoom", kWatchdog);
  ASSERT_TRUE(create);
  EXPECT_EQ(create->Params()->GetInt("RoomType"), 0);

  // The offer differs from the screen's kind 9 and type 1, so the join must copy the room, kind
  // and type from the offer.
  KeyValueObject offer = Entered(4, 2);
  Reply("RequestQuickGame", offer);
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 7);
  EXPECT_EQ(join->Params()->GetInt("GameKind"), 4);
  EXPECT_EQ(join->Params()->GetInt("RoomType"), 2);
  EXPECT_EQ(join->Params()->GetText("NameUser"), "Lan");
}

TEST_F(RoomListTest, NoticesInvitationsALostConnectionAndTheBackKey) {
  Open();
  KeyValueObject notice;
  notice.PutText("Title", "Bảo trì");
  notice.PutText("Message", "Máy chủ bảo trì lúc 22h");
  Reply("SendNotifycation", notice);
  EXPECT_EQ(hub->Title->text(), "Bảo trì");
  EXPECT_EQ(hub->Content->text(), "Máy chủ bảo trì lúc 22h");

  // Set here so the result does not depend on the flag's starting value.
  hub->CAN_RECIEVE_INVITE = 1;
  KeyValueObject invite;
  invite.PutText("NameUser", "Bo");
  invite.PutInt("GameKind", 4);
  invite.PutInt("IdRoom", 3);
  invite.PutLong("Money", 1000);
  Reply("InviteUserJoinRoom", invite);
  EXPECT_TRUE(hub->BigPopup->ActiveSelf());
  EXPECT_EQ(hub->BTitle->text(), "Mời vào phòng !!");
  // Invitations and the lost connection share this popup. It is closed here so that the later
  // check sees it opened anew.
  hub->onClickCancelBigMessage();

  UiInput::Current().PressBack();
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "MainMenu_new");

  Open();
  peer.Drop(session, "bye");
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Contains("connect lost"); }, kWatchdog));
  EXPECT_TRUE(hub->BigPopup->ActiveSelf());
  EXPECT_EQ(hub->BTitle->text(), "Lỗi kết nối !!");
  // The popup alone does not leave the screen; the login scene loads once the player confirms.
  PressBigPopupOk();
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), "LoginScene");
}

TEST_F(RoomListTest, WithoutAConnectionTheScreenSaysSoAndStillAsks) {
  // Loaded directly, because Open would log in first. Two frames run and the notice is logged
  // once, so it is not repeated on each frame.
  rt->LoadScene("ConnectRoom");
  rt.Step(2);
  EXPECT_TRUE(hub->BigPopup->ActiveSelf());
  EXPECT_EQ(hub->BContent->text(), "Mất kết nối tới máy chủ ");
  EXPECT_EQ(rt.log().Count("DISCONNECT ROAI"), 1u);
}

}  // namespace
}  // namespace velmora

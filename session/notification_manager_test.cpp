/*
 * Runs the manager against a test peer: a command goes out over the session, the runtime is pumped
 * until the manager has logged it, and the tests then press buttons and check texts, dialogs and
 * the requests that come back. The fixture builds a small scene by hand instead of calling
 * BuildNotificationPopup, so Cancel has no closing action of its own here and closes only through
 * the one a friend request sets. Each test calls Open before it touches `manager` or `popup`.
 */
#include "session/notification_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "legacy/portal/user_model.h"
#include "session/session_test_support.h"
#include "testing/portal_peer.h"
#include "ui/alert_dialog.h"
#include "ui/toast.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

class NotificationTest : public testing::LobbyTest {
 protected:
  NotificationTest() {
    // The builder runs when Open loads the scene, not here, so `manager` stays empty until then.
    rt->RegisterScene("Notices", [this](Runtime& runtime) {
      SceneObject* root = runtime.CreateObject("Canvas");
      root->AddComponent<canvas::Canvas>();
      auto* m = runtime.CreateObject("Notifications", root)->AddComponent<NotificationManager>();
      m->alertDialog = BuildAlertDialog(root);
      m->toast = BuildToast(root);
      SceneObject* holder = runtime.CreateObject("Notify", root);
      auto* popup = holder->AddComponent<NotificationController>();
      // Inactive at the start, as in the app, so PopupShown is false until a notification opens
      // it.
      popup->panelNotify = runtime.CreateObject("Panel", holder, false);
      popup->txtContentNotify = runtime.CreateObject("Text", popup->panelNotify.Get())->AddComponent<canvas::Text>();
      popup->btnOK = runtime.CreateObject("OK", popup->panelNotify.Get())->AddComponent<canvas::Button>();
      popup->btnCancel = runtime.CreateObject("Cancel", popup->panelNotify.Get())->AddComponent<canvas::Button>();
      m->notify = popup;
      manager = m;
    });
  }

  void Open() {
    LogIn();
    // Clears what the login left listening, so the responses reach the manager of the scene loaded
    // next and no other screen.
    GameServerConnection::gameServer->RemoveAllHandlers();
    rt->LoadScene("Notices");
    rt.Step(2);
    // A plain pointer, good while the loaded scene lives; the tests load no other.
    popup = manager->notify.Get();
  }

  void Notify(std::string_view command, const KeyValueObject& params) {
    std::string seen = "Notifitication cmd = " + std::string(command);
    // Counted before sending, so a command sent twice in one test waits for its own new line and
    // not the earlier one. The line is written at the start of the handler, in the same delivery,
    // so the popup is up to date once the pump returns.
    size_t before = rt.log().Count(seen);
    peer.SendExtensionResponse(session, command, params);
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count(seen) > before; }, kWatchdog)) << command;
  }

  bool PopupShown() { return popup->panelNotify->ActiveSelf(); }
  std::string PopupText() { return popup->txtContentNotify->Content(); }

  // IdUser is the inviter's, so a join that forwards it unchanged can be told from a correct one.
  // RoomType is a key the manager never reads, there to prove that it is passed on.
  static KeyValueObject Invitation(std::string name = "Bo") {
    KeyValueObject invite;
    invite.PutText("NameUser", std::move(name));
    invite.PutInt("GameKind", 4);
    invite.PutInt("IdRoom", 4);
    invite.PutLong("Money", 10000);
    invite.PutText("IdUser", "u-7");
    invite.PutInt("RoomType", 1);
    return invite;
  }

  Handle<NotificationManager> manager;
  NotificationController* popup = nullptr;
};

TEST_F(NotificationTest, AnInvitationNamesTheGameTableAndStakeAndOnePressJoinsOnce) {
  Open();
  Notify("InviteUserJoinRoom", Invitation());
  EXPECT_TRUE(PopupShown());
  // Room 4 shows as table 5, and 10000 is grouped as "10.000".
  EXPECT_EQ(PopupText(), "<color=yellow>Bo </Color> mời chơi game Phỏm\n Bàn :5 Mức cược: <color=yellow>10.000</color>");
  // "</Color>" is removed as well: tags match whatever their case.
  EXPECT_EQ(canvas::StripTags(PopupText()), "Bo  mời chơi game Phỏm\n Bàn :5 Mức cược: 10.000");

  popup->btnOK->Trigger();
  EXPECT_FALSE(PopupShown()) << "OK closes the popup";
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join);
  // Order matters to ElementsAre: overwriting NameUser and IdUser must keep their places and
  // types, and no key may be added or lost.
  EXPECT_THAT(join->ParamKeysAndTypes(),
              ElementsAre(Pair("NameUser", ValueType::Text), Pair("GameKind", ValueType::Int), Pair("IdRoom", ValueType::Int),
                          Pair("Money", ValueType::Long), Pair("IdUser", ValueType::Text), Pair("RoomType", ValueType::Int)));
  // The logged-in player's id in place of the inviter's "u-7"; the room and the stake below come
  // back as sent.
  EXPECT_EQ(join->Params()->GetText("IdUser"), "u-1001");
  EXPECT_EQ(join->Params()->GetText("NameUser"), "Lan");
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 4);
  EXPECT_EQ(join->Params()->GetLong("Money"), 10000);
}

TEST_F(NotificationTest, ReceivedNamesCannotBringTheirOwnTags) {
  Open();
  // If the received "</color>" acted, the yellow would end after "Bo" and "x" would turn red; the
  // first run must hold both in yellow.
  Notify("InviteUserJoinRoom", Invitation("<b>Bo</b></color><color=red>x"));
  std::string shown = canvas::StripTags(PopupText());
  EXPECT_EQ(shown.find("<b>"), std::string::npos);
  std::vector<canvas::TextRun> runs = canvas::SplitTaggedText(PopupText());
  ASSERT_FALSE(runs.empty());
  EXPECT_NE(runs[0].text.find("Bo"), std::string::npos);
  EXPECT_NE(runs[0].text.find("x"), std::string::npos) << "the whole name stays inside its own colour";
  EXPECT_EQ(runs[0].color, *canvas::ParseTagColor("yellow"));
  // A matched pair is stripped whole, while a closing tag without an opening one survives
  // StripTags and is broken by the zero-width space.
  EXPECT_EQ(NotificationManager::Untagged("a<b>c</b>"), "ac");
  EXPECT_EQ(NotificationManager::Untagged("</color>"), "<\u200B/color>");
}

TEST_F(NotificationTest, EachPopupGetsItsFullTenSeconds) {
  Open();
  Notify("InviteUserJoinRoom", Invitation("A"));
  rt.RunFor(6);
  Notify("InviteUserJoinRoom", Invitation("B"));
  // About 10.5 s after A and 4.5 s after B: A's timer would have fired at 10 s, while B's is due
  // at 16 s.
  rt.RunFor(4.5);
  EXPECT_TRUE(PopupShown()) << "the first popup's hide does not cut the second short";
  EXPECT_NE(PopupText().find("B"), std::string::npos);
  // Now about 16.5 s, just past B's own end.
  rt.RunFor(6);
  EXPECT_FALSE(PopupShown());
}

TEST_F(NotificationTest, FriendRequestsNoticesTournamentsAndOtherCommands) {
  Open();
  KeyValueObject friendRequest;
  friendRequest.PutText("IdUser", "u-9");
  friendRequest.PutText("NameUser", "Chi");
  Notify("AddFriend", friendRequest);
  EXPECT_EQ(PopupText(), "<color=yellow>Chi</color>muốn kết bạn! ");
  popup->btnCancel->Trigger();
  EXPECT_FALSE(PopupShown()) << "without the older portal's login no reply goes out, the popup still closes";
  Notify("AddFriend", friendRequest);
  popup->btnOK->Trigger();
  EXPECT_FALSE(PopupShown());
  // Gives a reply routine frames to finish, so a toast that wrongly appeared would be seen.
  rt.Step(3);
  EXPECT_FALSE(manager->toast->panelToast->ActiveSelf()) << "no reply, no success toast";

  KeyValueObject notice;
  notice.PutText("Title", "Thông báo");
  notice.PutText("Message", "Bảo trì");
  Notify("SendNotifycation", notice);
  EXPECT_TRUE(manager->alertDialog->IsOpen());
  EXPECT_EQ(manager->alertDialog->txtTitle->Content(), "Thông báo");
  EXPECT_EQ(manager->alertDialog->txtContent->Content(), "Bảo trì");
  // Dismisses the notice before the tournament message uses the same dialog.
  manager->alertDialog->BtnOK->Trigger();

  KeyValueObject tournament;
  tournament.PutInt("IdRoom", 2);
  tournament.PutText("Message", "Giải đấu bắt đầu");
  tournament.PutInt("IdTournament", 11);
  Notify("MessageJoinTournament", tournament);
  EXPECT_EQ(manager->alertDialog->txtContent->Content(), "Giải đấu bắt đầu");
  manager->alertDialog->BtnOK->Trigger();
  std::optional<PeerMessage> join = peer.AwaitRequest("JoinRoomTournament", kWatchdog);
  ASSERT_TRUE(join);
  // This join is built from nothing, unlike the invitation's: exactly these three keys, in the
  // order they are put.
  EXPECT_THAT(join->ParamKeysAndTypes(), ElementsAre(Pair("IdTournament", ValueType::Int), Pair("IdRoom", ValueType::Int),
                                                     Pair("NameUser", ValueType::Text)));
  EXPECT_EQ(join->Params()->GetInt("IdTournament"), 11);

  // An unknown command is logged, which is what Notify waits for, but opens nothing.
  Notify("Whatever", KeyValueObject());
  EXPECT_FALSE(PopupShown());
}

TEST_F(NotificationTest, TheFriendToastShowsOnlyWhenThePortalAcceptsTheAnswer) {
  PortalPeer portal("dummy-portal-key-0123456789abcdef");
  Settings settings = CurrentSettings();
  // The address, the key and the user are set before Open, so they are in place before any friend
  // request is answered.
  settings.Set("portal.base_url", portal.BaseUrl());
  settings.Set("portal.key", "dummy-portal-key-0123456789abcdef");
  SetCurrentSettings(settings);
  auto user = std::make_shared<UserModel>();
  user->idUser = "P1";
  GameConfig::User = user;
  portal.SetLoggedIn("P1");
  Open();
  KeyValueObject friendRequest;
  friendRequest.PutText("IdUser", "u-9");
  friendRequest.PutText("NameUser", "Chi");

  // The portal answers but reports an error, so the callback gets no success although the player
  // accepted.
  portal.SetReply("/api-game-v1/reply-friend", WebServiceReply::Json(R"({"error":true,"message":"no","data":{}})"));
  Notify("AddFriend", friendRequest);
  popup->btnOK->Trigger();
  // Waits for the exchange to end, then steps on, so the missing toast is the callback's decision
  // and not a reply still under way.
  ASSERT_TRUE(rt.PumpUntil([&] { return portal.RequestCount() == 1 && portal.Web().InFlight() == 0; }, kWatchdog));
  rt.Step(3);
  EXPECT_FALSE(manager->toast->panelToast->ActiveSelf()) << "a refused answer shows no toast";

  // From here the portal accepts, so in the next round only the answer 2 keeps the toast away.
  portal.SetReply("/api-game-v1/reply-friend", WebServiceReply::Json(R"({"error":false,"message":"ok","data":{}})"));
  Notify("AddFriend", friendRequest);
  popup->btnCancel->Trigger();
  ASSERT_TRUE(rt.PumpUntil([&] { return portal.RequestCount() == 2 && portal.Web().InFlight() == 0; }, kWatchdog));
  rt.Step(3);
  EXPECT_FALSE(manager->toast->panelToast->ActiveSelf()) << "declining shows nothing";

  Notify("AddFriend", friendRequest);
  popup->btnOK->Trigger();
  ASSERT_TRUE(rt.PumpUntil([&] { return manager->toast->panelToast->ActiveSelf(); }, kWatchdog));
  EXPECT_EQ(manager->toast->txtContent->Content(), "Kết bạn thành công");
  EXPECT_THAT(portal.Faults(), ::testing::IsEmpty());
  const std::vector<WebServiceRequest> sent = portal.Requests();
  ASSERT_EQ(sent.size(), 3u);
  // OK sends 1 and Cancel 2; the id is that of the friend who asked.
  EXPECT_EQ(sent[0].FormValue("reply"), "1");
  EXPECT_EQ(sent[1].FormValue("reply"), "2");
  EXPECT_EQ(sent[2].FormValue("user_friend_id"), "u-9");
  // The user is global and would otherwise carry over into later tests.
  GameConfig::User.reset();
}

TEST_F(NotificationTest, TheListenerIsAddedOnceAndGoesWithTheComponent) {
  Open();
  // Each disabling removes the listener and each enabling adds it; a leftover from any round would
  // log the command a second time.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Notify("Whatever", KeyValueObject());
  rt.Step(2);
  EXPECT_EQ(rt.log().Count("Notifitication cmd = Whatever"), 1u) << "one listener, one log line";
  manager->SetEnabled(false);
  // Sent directly, since Notify would wait for a log line that must not come.
  peer.SendExtensionResponse(session, "Again", KeyValueObject());
  // The manager no longer pumps either: the client delivers to nobody.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Pumps by hand in place of the disabled manager. Without this the missing line could mean only
  // that nobody delivered the event.
  GameServerConnection::gameServer->DeliverEvents();
  rt.Step(2);
  EXPECT_FALSE(rt.log().Contains("Notifitication cmd = Again")) << "a disabled manager does not listen";
}

}  // namespace
}  // namespace velmora

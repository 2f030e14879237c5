// Every table as the app builds it, on the phone's 640 x 960 screen, seated against the
// game-server peer on loopback: each shown control says what it does, lies inside the
// screen, is what a press at its centre reaches and covers no other control, card or
// label; a player readies, opens the chat and sends a line, a quick phrase and an emotion,
// every press at the drawn place through the input path, and the peer receives each
// request.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/captions.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/card_table_test_support.h"
#include "session/chat_controller.h"
#include "platform/canvas/rect_area.h"
#include "session/home_menu_game.h"
#include "session/scenes.h"
#include "tables/catte/catte_card.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/phom/phom_card.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/ui_driver.h"
#include "tests/screen_controls.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

struct TableCase {
  const char* table;
  int kind;
  std::string_view scene;
  std::string root;
  std::string ready;         // the ready button, below the root
  const char* readyCommand;  // what it sends
  const char* readied;       // the server's answer
  KeyValueObject answer;
};

using testing::O;

// Order 1 readied, as each table's server says it.
std::vector<TableCase> Tables() {
  const KeyValueObject readyOne = O([](auto& o) {
    o.PutInt("OrderPlayer", 1);
    o.PutBool("Success", true);
    o.PutBool("PlayerState", true);
  });
  const KeyValueObject bothReady = O([](auto& o) {
    o.PutBoolArray("PlayerState", {true, true});
    o.PutIntArray("Order", {0, 1});
  });
  return {
      {"Tiến lên", 3, Scenes::GAME_TLMN, "GameTLMN", "Buttons/BtnReady", "TLMNReady", "TLMNReady", O([](auto& o) {
         o.PutBool("EnoughMoney", true);
         o.PutInt("Order", 1);
       })},
      {"Phỏm", 4, Scenes::GAME_PHOM, "GamePhom", "Buttons/BtnReady", "PhomReady", "PhomReady", readyOne},
      {"Mậu Binh", 5, Scenes::GAME_MAU_BINH, "GameMauBinh", "BtnReady", "ReadyMauBinh", "StateMauBinh", bothReady},
      {"Catte", 8, Scenes::GAME_CATTE, "GameCatte", "Buttons/BtnReady", "PlayerReady", "PlayerReady", readyOne},
      {"Cào", 9, Scenes::GAME_CAO, "GameBaiCao", "Buttons/BtnReady", "PlayerReady", "PlayerReady", readyOne},
      {"Xì Dách", 10, Scenes::GAME_XIZACH, "GameXiZach", "Buttons/BtnReady", "XidachReady", "XidachReady",
       O([](auto& o) {
         o.PutBool("Success", true);
         o.PutInt("OrderPlayer", 1);
         o.PutLong("Money", 1000);
       })},
      {"XiPe", 12, Scenes::GAME_XI_PE, "GameXiPe", "Buttons/BtnReady", "CMD_XiPeReady", "XiPeState", bothReady},
      {"Xì Tố", 6, Scenes::GAME_XI_TO, "GameXiTo", "Buttons/ReadyBtn", "Ready", "XiToUserReady",
       O([](auto& o) { o.PutInt("TargetPosition", 1); })},
  };
}

bool IsCard(const Sprite& s) { return s.atlas().starts_with("Deck"); }

// A card id from its number (2 .. 10, 11 jack, 12 queen, 13 king, 14 or 1 ace, 15 the two
// of Tiến lên) and suit 1 .. 4.
int CardId(int number, int suit) { return 4 * ((number - 1) % 13) + suit - 1; }

const std::vector<testing::Seated> kFourSeats = {
    {0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", true}, {3, "u-4", true}};
const std::vector<testing::Seated> kFiveSeats = {
    {0, "u-host", true}, {1, "u-1001", false}, {2, "u-3", true}, {3, "u-4", true}, {4, "u-5", true}};

class TableScreens : public testing::CardTableTest {
 protected:
  TableScreens() {
    records["u-5"] = {"Vy", 7000};
    RegisterAppScenes(rt.rt(), BootSettings{testing::SourceRoot() / "assets", data.Path() / "bundles", "", "", ""});
    rt->RegisterScene("ConnectRoom", [](Runtime&) {});
  }

  // Seated among the players given: at order 1 with the host (who holds the Xì Dách dealer
  // seat) at order 0, or at order 0 as the room's creator.
  void Sit(const TableCase& c, std::vector<testing::Seated> players = {{0, "u-host", true}, {1, "u-1001", false}},
           bool host = false) {
    KeyValueObject room = RoomSnapshotOf(host ? 0 : 1, 0, players, false, {},
                                         {.money = 1000, .gameKind = c.kind, .isCreate = host});
    if (host && c.kind == 10) room.Remove("Host");  // the Xì Dách creator deals: its answer names no dealer
    if (!logged_in_) {
      OpenScene(room, c.kind, std::string(c.scene));
      logged_in_ = true;
    } else {
      GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>(room));
      MainMenu::GAMEKIND = c.kind;
      rt->LoadScene(c.scene);
      rt.Step(2);
    }
    rt.PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    rt.RunFor(1);
    // The room's settings open by themselves for its creator; closed, the table shows.
    if (SceneObject* dialog = rt->FindObject(c.root + "/SettingRoom"); host && dialog != nullptr && dialog->ActiveInHierarchy()) {
      Press(c.root + "/SettingRoom/BtnClose");
      rt.RunFor(0.5);
    }
  }

  // What the control shows of what it does: its own words, else its picture's caption; an
  // input field shows what is typed, its caption beside it.
  std::string Says(const SceneObject& o) const {
    for (const Label* label : o.GetComponentsInChildren<Label>()) {
      if (label->IsActiveAndEnabled() && label->FinalAlpha() > 0.002f && !label->PlainText().empty()) {
        return label->PlainText();
      }
    }
    if (o.GetComponent<InputField>() != nullptr) return "(input)";
    const Sprite* face = o.GetComponent<Sprite>();
    if (face != nullptr && IsCard(*face)) return "(a card)";
    std::string caption = face != nullptr ? captions.For(face->sprite_name(), HudMessage::VNL) : std::string();
    return caption.empty() ? captions.For(o.Name(), HudMessage::VNL) : caption;
  }

  // Every control a press reaches below `under` (every root when null) is laid out: inside
  // the screen, topmost at its centre, saying what it does and clear of every other such
  // control, of every shown card and of every shown label outside it.
  void ExpectControlsLaidOut(const std::string& what, SceneObject* under = nullptr, size_t atLeast = 1) {
    SCOPED_TRACE(what);
    std::vector<ScreenControl> controls;
    for (const ScreenControl& c : ShownControls(rt.rt())) {
      if (under != nullptr && c.object != under && !c.object->IsDescendantOf(under)) continue;
      if (Parked(*c.object)) continue;
      controls.push_back(c);
    }
    EXPECT_GE(controls.size(), atLeast);
    std::vector<std::pair<std::string, Rect>> cards, labels;
    std::vector<SceneObject*> seen;  // what the controls lie over: an open panel hides the rest
    if (under != nullptr) {
      seen.push_back(under);
    } else {
      for (SceneObject* root : rt->Roots()) seen.push_back(root);
    }
    for (SceneObject* root : seen) {
      if (!root->ActiveInHierarchy()) continue;
      for (Sprite* s : root->GetComponentsInChildren<Sprite>()) {
        if (s->IsActiveAndEnabled() && s->FinalAlpha() > 0.002f && IsCard(*s)) cards.emplace_back(PathOf(s->Object()), s->WorldRect());
      }
      for (Label* l : root->GetComponentsInChildren<Label>()) {
        // The amounts that fly off a seat and fade are an effect, not a text to read.
        if (l->Object().Parent() != nullptr && l->Object().Parent()->Name() == "FlyingMoney") continue;
        if (l->IsActiveAndEnabled() && l->FinalAlpha() > 0.002f && !l->PlainText().empty()) {
          labels.emplace_back(PathOf(l->Object()) + " '" + l->PlainText() + "'", l->WorldTextRect());
        }
      }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      const ScreenControl& c = controls[i];
      const std::string path = PathOf(*c.object);
      EXPECT_EQ(ScreenFault(c), "");
      EXPECT_NE(Says(*c.object), "") << path << " says nothing";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const SceneObject& other = *controls[j].object;
        if (other.IsDescendantOf(c.object) || c.object->IsDescendantOf(&other)) continue;
        EXPECT_EQ(Overlap(c.rect, controls[j].rect), 0) << path << " overlaps " << PathOf(other);
      }
      for (const auto& [card, r] : cards) {
        if (card.starts_with(path + "/") || path.starts_with(card)) continue;
        EXPECT_EQ(Overlap(c.rect, r), 0) << path << " covers the card " << card;
      }
      for (const auto& [label, r] : labels) {
        if (label.starts_with(path + "/")) continue;
        EXPECT_EQ(Overlap(c.rect, r), 0) << path << " covers the label " << label;
      }
    }
  }

  // Whether the object lies on a panel that waits closed off the screen: a chat panel or
  // XiPe's raise menu (off the right edge), the table menu (above the top edge).
  static bool Parked(const SceneObject& o) {
    const ChatController* chat = ChatController::instance.Get();
    if (chat != nullptr && ((!chat->isChatOpen && chat->PanelChat && o.IsDescendantOf(chat->PanelChat.Get())) ||
                            (!chat->isEmoOpen && chat->PanelEmotion && o.IsDescendantOf(chat->PanelEmotion.Get())))) {
      return true;
    }
    const XiPeButton* xipe = GameXiPe::Instance() != nullptr ? GameXiPe::Instance()->XP_Button.Get() : nullptr;
    if (xipe != nullptr && !xipe->isOpenMenuTo && xipe->MainMenuTo && o.IsDescendantOf(xipe->MainMenuTo.Get())) {
      return true;
    }
    // The table menu, above the screen's top edge while its backdrop is down.
    for (SceneObject* root : o.GetRuntime().Roots()) {
      for (const HomeMenuGame* menu : root->GetComponentsInChildren<HomeMenuGame>()) {
        const bool open = menu->objPop && menu->objPop->ActiveInHierarchy();
        if (!open && menu->objMenu && o.IsDescendantOf(&menu->objMenu->Object())) return true;
      }
    }
    return false;
  }

  // A press and release at the control's drawn centre, as the window delivers it.
  void Press(const std::string& path) {
    SceneObject* o = ui.Find(path);
    ASSERT_NE(o, nullptr) << path;
    std::optional<ScreenControl> c = ControlAt(*o);
    ASSERT_TRUE(c) << path << " is not a shown control";
    ASSERT_EQ(ScreenFault(*c), "");
    UiInput::Current().Click(c->Centre());
    rt.Step();
  }
  using CardTableTest::Press;

  // Types into the field at its drawn place.
  void Type(const std::string& path, const std::string& text) {
    SceneObject* o = ui.Find(path);
    ASSERT_NE(o, nullptr) << path;
    std::optional<ScreenControl> c = ControlAt(*o);
    ASSERT_TRUE(c && ScreenFault(*c).empty()) << path;
    ASSERT_TRUE(ui.Type(path, text)) << path;
  }

  // Taps the card where it shows: the first point from its left edge, at its middle height,
  // that a press reaches it at (cards of a hand overlap).
  void Tap(SceneObject* card) {
    ASSERT_NE(card, nullptr);
    auto* area = card->GetComponent<TouchArea>();
    ASSERT_TRUE(area != nullptr && area->IsActiveAndEnabled()) << PathOf(*card);
    const Rect r = area->WorldRect();
    for (float x = r.x + 2; x < r.x + r.width; x += 2) {
      auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt({x, r.y + r.height / 2}));
      if (top != nullptr && (&top->Object() == card || top->Object().IsDescendantOf(card))) {
        UiInput::Current().Click({x, r.y + r.height / 2});
        rt.Step();
        return;
      }
    }
    FAIL() << PathOf(*card) << " shows nowhere a press reaches it";
  }

  // Every shown card lies on the screen, and the seats under `seats` keep apart: nothing
  // one seat shows (its avatar, texts, cards) overlaps anything another shows.
  void ExpectSeatsApart(const std::string& seats) {
    SceneObject* parent = ui.Find(seats);
    ASSERT_NE(parent, nullptr);
    struct Shown {
      std::string seat, what;
      Rect rect;
    };
    std::vector<Shown> shown;
    for (SceneObject* seat : parent->Children()) {
      if (!seat->ActiveInHierarchy()) continue;
      for (Widget* w : seat->GetComponentsInChildren<Widget>()) {
        if (!w->IsActiveAndEnabled() || w->FinalAlpha() <= 0.002f) continue;
        auto* label = dynamic_cast<Label*>(w);
        if (label != nullptr && label->PlainText().empty()) continue;
        const Rect r = label != nullptr ? label->WorldTextRect() : w->WorldRect();
        if (r.width <= 0 || r.height <= 0) continue;
        if (auto* sprite = dynamic_cast<Sprite*>(w); sprite != nullptr && IsCard(*sprite)) {
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= kScreenWidth + 0.5f &&
                      r.y + r.height <= kScreenHeight + 0.5f)
              << "the card " << PathOf(w->Object()) << " runs off the screen at (" << r.x << ", " << r.y << ")";
        }
        shown.push_back({seat->Name(), PathOf(w->Object()), r});
      }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i].seat == shown[j].seat) continue;
        const Rect a = shown[i].rect, b = shown[j].rect;
        EXPECT_EQ(Overlap(a, b), 0) << shown[i].what << " (" << a.x << ", " << a.y << ", " << a.width << " x "
                                    << a.height << ") runs into " << shown[j].what << " (" << b.x << ", " << b.y
                                    << ", " << b.width << " x " << b.height << ")";
      }
    }
  }

  // A point on the object's touch area where a press reaches it, from its left edge at its
  // middle height; none when it shows nowhere.
  std::optional<Vec2> ReachablePoint(SceneObject* o) {
    auto* area = o != nullptr ? o->GetComponent<TouchArea>() : nullptr;
    if (area == nullptr || !area->IsActiveAndEnabled()) return std::nullopt;
    const Rect r = area->WorldRect();
    for (float x = r.x + 2; x < r.x + r.width; x += 2) {
      auto* top = dynamic_cast<Component*>(UiInput::Current().TargetAt({x, r.y + r.height / 2}));
      if (top != nullptr && (&top->Object() == o || top->Object().IsDescendantOf(o))) return Vec2{x, r.y + r.height / 2};
    }
    return std::nullopt;
  }

  // Presses the control where it is drawn.
  void Press(SceneObject* o) {
    ASSERT_NE(o, nullptr);
    Press(PathOf(*o));
  }
  // The nth card (from 0) of the hand at `path`, in the order the hand holds them.
  SceneObject* CardOf(const std::string& path, size_t nth) {
    SceneObject* hand = ui.Find(path);
    return hand != nullptr && nth < hand->ChildCount() ? hand->Child(nth) : nullptr;
  }

  // The server sends `command`; pumps until the table has taken it (each table logs the
  // commands it dispatches, as "cmd = " or "cmd GS = " and the command).
  void Server(std::string_view command, const KeyValueObject& params) {
    const std::string seen = "= " + std::string(command);
    const size_t before = rt.log().Count(seen);
    peer.SendExtensionResponse(session, command, params);
    ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count(seen) > before; }, testing::kWatchdog)) << command;
  }

  // The client's next `command` that the peer has not been asked for yet.
  KeyValueObjectPtr Next(const std::string& command) { return Sent(command, sent_[command]++); }

  bool logged_in_ = false;
  std::map<std::string, size_t> sent_;
  testing::TempDir data;
  testing::UiDriver ui{rt.rt()};
  CaptionTable captions = CaptionTable::Load(testing::SourceRoot() / "assets" / kCaptionFile);
};

TEST_F(TableScreens, EachTableReadiesAndChatsThroughItsDrawnControls) {
  for (const TableCase& c : Tables()) {
    SCOPED_TRACE(c.table);
    Sit(c);
    SceneObject* root = ui.Find(c.root);
    ASSERT_NE(root, nullptr);
    ExpectControlsLaidOut("the waiting table", nullptr, 4);

    Press(c.root + "/" + c.ready);
    Next(c.readyCommand);
    Server(c.readied, c.answer);
    EXPECT_FALSE(Loading());

    // The chat slides in over the table: its controls alone take the presses.
    const std::string chat = c.root + "/Chat";
    Press(c.root + "/BtnChatOpen");
    rt.RunFor(1);
    ExpectControlsLaidOut("the open chat", ui.Find(chat + "/PanelChatDock/PanelChat"), 2);
    Type(chat + "/PanelChatDock/PanelChat/ChatInput", "Chào cả bàn");
    Press(chat + "/PanelChatDock/PanelChat/BtnSend");
    KeyValueObjectPtr line = Next("PlayerChatting");
    EXPECT_FALSE(line->GetBool("IsChatEmotion"));
    EXPECT_EQ(line->GetText("Message"), "Chào cả bàn");
    EXPECT_EQ(line->GetInt("Order"), 1);
    // The relayed line shows in the log and on the strip.
    Server("PlayerChatting", testing::O([](auto& o) {
             o.PutText("IdUser", "u-1001");
             o.PutText("NameUser", "Lan");
             o.PutText("Message", "Chào cả bàn");
             o.PutInt("Order", 1);
             o.PutBool("IsChatEmotion", false);
           }));
    rt.RunFor(0.5);
    EXPECT_EQ(ui.PlainLabelText(c.root + "/ChatLine/ChatLabel"), "Lan : Chào cả bàn");
    EXPECT_NE(ui.PlainLabelText(chat + "/PanelChatDock/PanelChat/ChatLog").find("Lan : Chào cả bàn"), std::string::npos);
    // A press beside the panel closes it.
    UiInput::Current().Click({320, 900});
    rt.RunFor(1);
    EXPECT_FALSE(ui.IsActive(chat + "/PanelChatDock/PanelChat/BG"));
    ExpectControlsLaidOut("the table after the chat, its strip shown", nullptr, 4);

    // The emotions: a quick phrase and a picture.
    const std::string emotions = chat + "/PanelEmotionDock/PanelEmotion";
    Press(c.root + "/BtnEmotionOpen");
    rt.RunFor(1);
    ExpectControlsLaidOut("the open emotions", ui.Find(emotions), 40);
    Press(emotions + "/QuickChat0");
    Press(emotions + "/Emotion7");
    KeyValueObjectPtr phrase = Next("PlayerChatting");
    EXPECT_TRUE(phrase->GetBool("IsChatEmotion"));
    EXPECT_EQ(phrase->GetText("Message"), std::to_string(ChatController::kFirstPhrase));
    KeyValueObjectPtr picture = Next("PlayerChatting");
    EXPECT_TRUE(picture->GetBool("IsChatEmotion"));
    EXPECT_EQ(picture->GetText("Message"), "7");
    UiInput::Current().Click({320, 900});
    rt.RunFor(1);
    EXPECT_FALSE(ui.IsActive(emotions + "/BG"));

    Press(c.root + "/BtnBuzz");
    Next("PlayerBuzz");
  }
}

// The creator hosts the room alone: the start and settings buttons show beside the rest,
// and a long chat line on the strip under the top bar stays on the screen, clear of them.
TEST_F(TableScreens, EachHostsWaitingTableIsLaidOut) {
  const std::string longLine(
      "Ván này ai thắng thì mời cả bàn ly cà phê sữa đá nhé, hẹn gặp lại mọi người vào tối mai lúc tám giờ");
  for (const TableCase& c : Tables()) {
    SCOPED_TRACE(c.table);
    Sit(c, {{0, "u-1001", false}}, true);
    ExpectControlsLaidOut("the host's waiting table", nullptr, 5);

    Server("PlayerChatting", testing::O([&](auto& o) {
             o.PutText("IdUser", "u-3");
             o.PutText("NameUser", "Quang");
             o.PutText("Message", longLine);
             o.PutInt("Order", 0);
             o.PutBool("IsChatEmotion", false);
           }));
    rt.RunFor(0.5);
    Label* strip = ui.Find(c.root + "/ChatLine/ChatLabel")->GetComponent<Label>();
    ASSERT_TRUE(strip->IsActiveAndEnabled() && strip->FinalAlpha() > 0.5f);
    EXPECT_TRUE(strip->PlainText().starts_with("Quang : Ván này") && strip->PlainText().ends_with("…"))
        << strip->PlainText();
    const Rect r = strip->WorldTextRect();
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= kScreenWidth + 0.5f && r.y + r.height <= kScreenHeight + 0.5f)
        << "the strip runs off the screen: (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    ExpectControlsLaidOut("the host's table, a long chat line on its strip", nullptr, 5);
  }
}

// Mậu Binh's own settings dialog lies over a backdrop: a press where the table's ready
// button lies beneath it reaches nothing of the table.
TEST_F(TableScreens, MauBinhsSettingsDialogTakesThePressesBesideIt) {
  const std::vector<TableCase> tables = Tables();
  const TableCase& c = tables[2];
  ASSERT_EQ(c.root, "GameMauBinh");
  Sit(c, {{0, "u-1001", false}}, true);
  SceneObject* ready = ui.Find("GameMauBinh/BtnReady");
  ASSERT_TRUE(ready != nullptr && ready->ActiveInHierarchy());
  const Vec2 beneath = ControlAt(*ready)->Centre();
  Press("GameMauBinh/BtnSetting");
  rt.RunFor(0.5);  // the dialog zooms in
  ASSERT_TRUE(ui.IsActive("GameMauBinh/Setting/Panel"));
  ExpectControlsLaidOut("the settings dialog", ui.Find("GameMauBinh/Setting/Panel"), 7);
  UiInput::Current().Click(beneath);
  rt.Step();
  EXPECT_TRUE(NotSent("ReadyMauBinh"));
  Press("GameMauBinh/Setting/Panel/BtnCancel");
  rt.RunFor(0.5);
  Press("GameMauBinh/BtnReady");
  Next("ReadyMauBinh");
}

// Tiến lên with four players: the deal, the own lead of the three of spades tapped and
// played at the drawn places, and the end where both side seats reveal their 13 cards,
// every card on the screen, the seats apart and the played card clear of them.
TEST_F(TableScreens, TienLenLeadsAndItsSideSeatsRevealOnTheScreen) {
  const std::vector<TableCase> tables = Tables();
  Sit(tables[0], kFourSeats);
  Press("GameTLMN/Buttons/BtnReady");
  Next("TLMNReady");
  Server("TLMNReady", tables[0].answer);
  Server("TLMNStart", KeyValueObject());
  std::vector<std::vector<int>> decks(4);
  for (int id = 0; id < 52; ++id) decks[id % 4].push_back(id);
  Server("TLMNDeal", testing::O([&](auto& o) {
           for (int order = 0; order < 4; ++order) o.PutIntArray("TLMNPlayerDeck" + std::to_string(order), decks[order]);
         }));
  rt.RunFor(3, 0.02);
  const int threeOfSpades = CardId(3, 1);
  ASSERT_EQ(threeOfSpades % 4, 0);  // dealt to order 0: the own order leads another three
  const int ownThree = CardId(3, 2);
  Server("TLMNFirstTurn", testing::O([&](auto& o) {
           o.PutInt("TLMNGoFirstPlayer", 1);
           o.PutInt("TLMNGoFirstCard", ownThree);
         }));
  ExpectControlsLaidOut("the own lead");
  ExpectSeatsApart("GameTLMN/Seats");
  TLMNCard* three = nullptr;
  for (TLMNCard* card : GameTLMN::Instance()->myPlayer->CardViews()) {
    if (card->id == ownThree) three = card;
  }
  ASSERT_NE(three, nullptr);
  Tap(&three->Object());
  rt.RunFor(0.5, 0.02);
  Press("GameTLMN/Buttons/BtnPut");
  KeyValueObjectPtr play = Next("TLMNPutHand");
  EXPECT_EQ(play->GetIntArray("TLMNHand"), std::vector<int>{ownThree});
  Server("TLMNPutHand", testing::O([&](auto& o) {
           o.PutIntArray("TLMNHand", {ownThree});
           o.PutInt("OrderPlayer", 1);
           o.PutBool("TLMNAutoPutThreeSpade", false);
         }));
  rt.RunFor(1, 0.02);

  // The hand ends at once: the others' cards are revealed at their seats.
  Server("TLMNWin", testing::O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("TLMNResult", 1);
           o.PutBool("TLMNHasDiePlayer", false);
         }));
  for (int order : {0, 2, 3}) {
    Server("TLMNEnd", testing::O([&](auto& o) {
             o.PutBool("TLMNDieGame", false);
             o.PutInt("TLMNResult", order + 1);
             o.PutInt("OrderPlayer", order);
           }));
  }
  rt.RunFor(1, 0.02);
  for (int seat : {1, 3}) {
    EXPECT_EQ(ui.Find("GameTLMN/Seats/Player" + std::to_string(seat) + "/LoseCards")->ChildCount(), 13u) << seat;
  }
  ExpectSeatsApart("GameTLMN/Seats");
  // The last played cards in the middle lie clear of all the seats show, their revealed
  // rows too.
  SceneObject* played = ui.Find("GameTLMN/OnTable");
  ASSERT_EQ(played->ChildCount(), 1u);
  for (SceneObject* card : played->Children()) {
    const Rect a = card->GetComponent<Sprite>()->WorldRect();
    for (Widget* w : ui.Find("GameTLMN/Seats")->GetComponentsInChildren<Widget>()) {
      if (!w->IsActiveAndEnabled() || w->FinalAlpha() <= 0.002f) continue;
      auto* label = dynamic_cast<Label*>(w);
      if (label != nullptr && label->PlainText().empty()) continue;
      const Rect b = label != nullptr ? label->WorldTextRect() : w->WorldRect();
      EXPECT_EQ(Overlap(a, b), 0) << "the played card (" << a.x << ", " << a.y << ") lies under "
                                  << PathOf(w->Object()) << " (" << b.x << ", " << b.y << ")";
    }
  }
}

// The five-seat tables full: after the deal every card lies on the screen, no seat runs
// into another, every control is laid out, and the own first play, pressed where it is
// drawn, reaches the peer.
TEST_F(TableScreens, EachFullFiveSeatTableDealsAndTakesTheOwnFirstPlay) {
  struct Hand {
    const TableCase* table;
    std::vector<std::pair<const char*, KeyValueObject>> deal;  // the server's messages
    double dealSeconds;
    std::function<void()> play;
  };
  const std::vector<TableCase> tables = Tables();
  auto at = [&](const std::string& root) {
    for (const TableCase& c : tables) {
      if (c.root == root) return &c;
    }
    return static_cast<const TableCase*>(nullptr);
  };
  const std::vector<int> all = {0, 1, 2, 3, 4};
  const std::vector<Hand> hands = {
      {at("GameCatte"),
       {{"StartGame", O([&](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("CatteOrderFirstGo", 1);
           o.PutIntArray("IdCard", {CardId(7, 2), CardId(14, 1), CardId(3, 1), CardId(13, 3), CardId(10, 2), CardId(2, 4)});
           o.PutIntArray("Order", all);
         })},
        {"CatteDealCard", KeyValueObject()}},
       3,
       [&] {
         Server("CatteNextPlayer", O([](auto& o) { o.PutInt("OrderPlayer", 1); }));
         SceneObject* card = CardOf("GameCatte/Seats/Player0/Hand", 0);
         Tap(card);
         Press("GameCatte/Buttons/BtnHit");
         KeyValueObjectPtr hit = Next("CatteHitCard");
         EXPECT_EQ(hit->GetInt("OrderPlayer"), 1);
         EXPECT_EQ(hit->GetInt("IdCard"), card->GetComponent<CatteCard>()->id);
         Server("CatteHitCard", O([&](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutInt("IdCard", hit->GetInt("IdCard"));
         }));
       }},
      {at("GameBaiCao"),
       {{"StartGame", O([&](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", all);
         })},
        {"PlayDealCard", KeyValueObject()}},
       2.5,
       [&] {
         Tap(CardOf("GameBaiCao/Seats/Player0/Hand", 0));
         KeyValueObjectPtr flip = Next("CaoFlipCard");
         EXPECT_EQ(flip->GetInt("OrderPlayer"), 1);
         EXPECT_EQ(flip->GetInt("Index"), 0);
       }},
      {at("GameXiZach"),
       {{"XidachStartGame", O([&](auto& o) {
           o.PutInt("OrderCai", 0);
           o.PutBool("Success", true);
           o.PutIntArray("ListOrders", all);
         })},
        {"XidachCards", O([](auto& o) { o.PutIntArray("ListIdCards", {26, 4}); })},
        {"XidachTimeToGet", O([](auto& o) {
           o.PutBool("Turn", true);
           o.PutInt("Time", 10);
         })}},
       2,
       [&] {
         Press("GameXiZach/Buttons/BtnGetCard");
         EXPECT_EQ(Next("XidachGetCard")->GetInt("OrderPlayer"), 1);
       }},
      {at("GameXiPe"),
       {{"StartGameXiPe", O([&](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", all);
           o.PutIntArray("IdCard", {52, 30});
           o.PutInt("Time", 15);
         })}},
       2,
       [&] {
         Tap(CardOf("GameXiPe/Seats/Player0/Hand", 1));
         EXPECT_EQ(Next("cmdOpenCard")->GetInt("OrderPlayer"), 1);
         Press("GameXiPe/Buttons/BtnShow");
         EXPECT_EQ(Next("cmdFirstTwoCard")->GetInt("firstTwoCard"), 1);
       }},
      {at("GameXiTo"),
       {{"XiToFristDeal", O([&](auto& o) {
           o.PutInt("UserPosition", 1);
           o.PutIntArray("Players", all);
           o.PutIntArray("NotReadyList", {});
           o.PutInt("Card0", 44);
           o.PutInt("Card1", 33);
           o.PutInt("Time", 10);
         })}},
       4.5,
       [&] {
         ASSERT_TRUE(ui.IsActive("GameXiTo/TwoFristCardsPopup"));
         Press(ui.Find("GameXiTo/TwoFristCardsPopup")->Child(0));
         EXPECT_TRUE(Next("XiToSelectHiddenCard")->Keys().empty());
       }},
  };
  for (const Hand& hand : hands) {
    ASSERT_NE(hand.table, nullptr);
    const TableCase& c = *hand.table;
    SCOPED_TRACE(c.table);
    Sit(c, kFiveSeats);
    Press(c.root + "/" + c.ready);
    Next(c.readyCommand);
    Server(c.readied, c.answer);
    for (const auto& [command, message] : hand.deal) Server(command, message);
    rt.RunFor(hand.dealSeconds, 0.02);
    ExpectSeatsApart(c.root + "/Seats");
    ExpectControlsLaidOut("the dealt table", nullptr, 4);
    hand.play();
  }
}

// Phỏm with four players: the own first discard tapped and played at the drawn places,
// the others' four discards each, and every seat's two melds laid down: each lies on the
// screen, clear of the others.
TEST_F(TableScreens, PhomDiscardsAndEverySeatsMeldsKeepApart) {
  const std::vector<TableCase> tables = Tables();
  const TableCase& c = tables[1];
  ASSERT_EQ(c.root, "GamePhom");
  Sit(c, kFourSeats);
  Press("GamePhom/Buttons/BtnReady");
  Next("PhomReady");
  Server(c.readied, c.answer);
  const std::vector<int> own = {0, 1, 2, 20, 24, 28, 41, 45, 49, 50};
  Server("PhomStart", O([&](auto& o) {
           o.PutBool("Success", true);
           o.PutInt("PhomOrderFirstGo", 1);
           o.PutIntArray("IdCard", own);
           o.PutIntArray("Order", {0, 1, 2, 3});
         }));
  Server("PhomDealCard", KeyValueObject());
  rt.RunFor(2, 0.02);
  Server("PhomPlayerFirst", O([](auto& o) {
           o.PutInt("PhomRound", 1);
           o.PutInt("OrderPlayer", 1);
           o.PutInt("PhomOrderPlayerPrev", 0);
         }));
  ExpectControlsLaidOut("the own first turn");
  SceneObject* king = nullptr;
  for (SceneObject* card : ui.Find("GamePhom/Seats/Player0/Hand")->Children()) {
    if (card->GetComponent<PhomCard>() != nullptr && card->GetComponent<PhomCard>()->id == 50) king = card;
  }
  Tap(king);
  Press("GamePhom/Buttons/BtnHit");
  EXPECT_EQ(Next("PhomHitCard")->GetInt("IdCard"), 50);
  Server("PhomHitCard", O([](auto& o) {
           o.PutInt("OrderPlayer", 1);
           o.PutBool("Success", true);
           o.PutInt("IdCard", 50);
         }));

  // The others discard in turn through three rounds, the fourth discard after the melds.
  const std::map<int, std::vector<int>> discards = {{0, {3, 7, 11, 16}}, {2, {18, 19, 22, 23}}, {3, {27, 31, 32, 35}}};
  auto discard = [&](size_t round) {
    for (const auto& [order, ids] : discards) {
      Server("PhomHitCard", O([&](auto& o) {
               o.PutInt("OrderPlayer", order);
               o.PutBool("Success", true);
               o.PutInt("IdCard", ids[round]);
             }));
    }
  };
  for (size_t round = 0; round < 3; ++round) discard(round);

  // Round 4: every seat lays its melds down.
  const std::vector<std::pair<int, std::vector<std::vector<int>>>> melds = {
      {0, {{4, 5, 6}, {13, 17, 21}}}, {2, {{8, 9, 10}, {25, 29, 33}}}, {3, {{12, 14, 15}, {26, 30, 34}}},
      {1, {{0, 1, 2}, {20, 24, 28}}}};
  for (const auto& [order, laid] : melds) {
    Server("PhomShowPhom", O([&](auto& o) {
             o.PutInt("OrderPlayer", order);
             o.PutBool("Success", true);
             o.PutInt("PhomNPhom", static_cast<int>(laid.size()));
             for (size_t i = 0; i < laid.size(); ++i) o.PutIntArray("IdCard" + std::to_string(i), laid[i]);
           }));
  }
  discard(3);
  rt.RunFor(1.5, 0.02);
  EXPECT_EQ(ui.Find("GamePhom/Seats/Player2/Hits")->ChildCount(), 4u);
  ExpectSeatsApart("GamePhom/Seats");
  ExpectControlsLaidOut("the melds laid down");
  // The melds of one seat lie apart too.
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    std::vector<Rect> rows;
    for (SceneObject* child : ui.Find("GamePhom/Seats/Player" + std::to_string(seat))->Children()) {
      if (!child->Name().starts_with("Phom") || child->ChildCount() == 0) continue;
      std::optional<Rect> box;
      for (SceneObject* card : child->Children()) {
        const Rect r = card->GetComponent<Sprite>()->WorldRect();
        if (!box) {
          box = r;
          continue;
        }
        const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
        box = Rect{x0, y0, std::max(box->x + box->width, r.x + r.width) - x0, std::max(box->y + box->height, r.y + r.height) - y0};
      }
      for (const Rect& other : rows) EXPECT_EQ(Overlap(*box, other), 0) << child->Name();
      rows.push_back(*box);
    }
    EXPECT_EQ(rows.size(), 2u);
  }
}

// Mậu Binh: the dealt board rearranged by a drag from one card onto another as the window
// delivers it, then arrange-done pressed where it is drawn: the peer receives the board.
TEST_F(TableScreens, MauBinhArrangesByADragAndSendsTheBoard) {
  const std::vector<TableCase> tables = Tables();
  const TableCase& c = tables[2];
  ASSERT_EQ(c.root, "GameMauBinh");
  Sit(c);
  Press("GameMauBinh/BtnReady");
  Next("ReadyMauBinh");
  Server(c.readied, c.answer);
  const std::vector<int> dealt = {48, 49, 44, 45, 4, 0, 9, 18, 27, 32, 1, 42, 15};
  const std::vector<int> arranged = {48, 49, 44, 45, 4, 0, 9, 18, 27, 42, 1, 32, 15};
  Server("StartGameMauBinh", O([&](auto& o) {
           o.PutBool("Success", true);
           o.PutIntArray("Order", {1, 0});
           o.PutIntArray("IdCard", dealt);
           o.PutInt("Time", 60);
         }));
  ASSERT_TRUE(rt.RunUntil([&] { return ui.IsActive("GameMauBinh/BtnSettled"); }, 3));
  rt.RunFor(1);
  EXPECT_EQ(Next("FinishMauBinh")->GetIntArray("IdCard"), dealt);
  ExpectControlsLaidOut("the dealt board");
  ExpectSeatsApart("GameMauBinh/Seats");

  MauBinhPlayer* me = GameMauBinh::Instance()->MySeat();
  ASSERT_NE(me, nullptr);
  SceneObject* from = &me->cardInHands[11]->Object();
  SceneObject* onto = &me->cardInHands[9]->Object();
  std::optional<Vec2> grab = ReachablePoint(from);
  ASSERT_TRUE(grab) << "the card shows nowhere a press reaches it";
  const Rect target = onto->GetComponent<TouchArea>()->WorldRect();
  UiInput::Current().Drag(*grab, {target.x + target.width / 2, target.y + target.height / 2}, 12);
  rt.RunFor(1);
  Press("GameMauBinh/BtnSettled");
  KeyValueObjectPtr done = Next("FinishMauBinh");
  EXPECT_TRUE(done->GetBool("isFinish"));
  EXPECT_EQ(done->GetIntArray("IdCard"), arranged);
}

}  // namespace
}  // namespace velmora

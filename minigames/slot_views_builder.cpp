/*
 * Builds the slot dialogs in code as a tree of scene objects and components. Small helpers each
 * make one piece (a box, image, text, button, toggle or card), and one builder per dialog puts the
 * pieces together, stores those the view needs in its fields and wires the controls to the view's
 * methods. The wired functions hold handles to the view, not pointers. BuildSlotViews runs the
 * builders in turn under one canvas and returns handles to the results. List rows are only
 * described here, by templates whose build functions fill in a row object they are given.
 */
#include "minigames/slot_views_builder.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "minigames/rv_util.h"
#include "minigames/show_history.h"
#include "minigames/slot_view_host.h"
#include "minigames/ui_card.h"
#include "minigames/ui_double_game.h"
#include "minigames/uisg_message.h"
#include "minigames/uisg_option.h"
#include "minigames/uisg_pay_table.h"
#include "minigames/uisg_shop.h"
#include "minigames/uisg_splash.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pointer_receiver.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/state_animation.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

using canvas::Button;
using canvas::Image;
using canvas::RectArea;
using canvas::Text;
using canvas::Toggle;

// The index is the suit number in both uses, a card's Sprites[s] and the value given to
// OnButtonQuad. For 2 these are the sprite "SlotMachine/Cards/Spade" and the button "ButtonSpade",
// so a new order here renumbers both.
constexpr const char* kSuitNames[4] = {"Clover", "Heart", "Spade", "Diamond"};

// Base of the other helpers: whatever they make has a RectArea, which lets callers fetch it with
// GetComponent without a null check. `at` is relative to the parent, so a child moves with the box
// it is in.
SceneObject* Add(SceneObject& parent, std::string name, Vec2 size = {0, 0}, Vec3 at = {}) {
  SceneObject* object = parent.GetRuntime().CreateObject(std::move(name), &parent);
  object->AddComponent<RectArea>()->SetSize(size);
  object->SetLocalPosition(at);
  return object;
}

Image* AddImage(SceneObject& parent, std::string name, Vec2 size, Vec3 at = {}) {
  return Add(parent, std::move(name), size, at)->AddComponent<Image>();
}

Text* AddText(SceneObject& parent, std::string name, Vec2 size = {300, 40}, Vec3 at = {}) {
  return Add(parent, std::move(name), size, at)->AddComponent<Text>();
}

// The box is fixed at 160 by 60 and `at` is its centre, so callers choose only the position.
// `action` stays registered on the button, so what it captures must stay valid for as long as the
// button does; the dialogs pass functions made by On().
Button* AddButton(SceneObject& parent, std::string name, Vec3 at, std::function<void()> action) {
  SceneObject* object = Add(parent, std::move(name), {160, 60}, at);
  object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  button->Clicked().Add(std::move(action));
  return button;
}

// `changed` receives the toggle's new state. The returned toggle has no group; a caller that wants
// one choice among several sets it, as BuildShop does.
Toggle* AddToggle(SceneObject& parent, std::string name, Vec2 size, Vec3 at, std::function<void(bool)> changed) {
  SceneObject* object = Add(parent, std::move(name), size, at);
  object->AddComponent<Image>();
  // The mark at the left end, clear of the words on the toggle.
  Image* mark = AddImage(*object, "Checkmark", {40, 40}, {-size.x / 2 + 30, 0, 0});
  auto* toggle = object->AddComponent<Toggle>();
  // Only one of the two states has an object to show, the mark; the other gets null. For a toggle
  // 240 wide the mark sits at x = -120 + 30 = -90.
  toggle->SetStateObjects(&mark->Object(), nullptr);
  toggle->Changed().Add(std::move(changed));
  return toggle;
}

// A view's object: hidden by its own wake, centred on the panel, with its dialog image,
// dark under the views' light texts; its box takes the presses that none of its controls
// takes, so the machine under it does not hear them.
template <class View>
View* AddView(SceneObject& root, std::string name, Vec2 dialog_size) {
  // The object has the size of the dialog image, so the area that takes presses and the visible
  // box coincide. The image is made here, before the caller adds its texts and buttons to the same
  // object.
  SceneObject* object = Add(root, std::move(name), dialog_size);
  object->AddComponent<canvas::InputBlock>();
  auto* view = object->AddComponent<View>();
  view->Dialog = AddImage(*object, "Dialog", dialog_size);
  view->Dialog->SetColor(RV::kSlotDialogColour);
  return view;
}

// Calls `f` on the live view, nothing once it is gone.
template <class View, class F>
std::function<void()> On(View* view, F f) {
  // The handle is captured by value, as a plain `view` pointer would dangle if the button's
  // function ran after the view was destroyed. The returned lambda is not mutable, so `f` must be
  // callable as const, which ordinary lambdas are.
  Handle<View> h(view);
  return [h, f] {
    if (View* v = h.Get()) f(*v);
  };
}

// The row object is not made by Add(), so the build function gives it its RectArea itself. Text n
// is placed 25 units below text n-1: "Text2" is at y = 60 - 50 = 10 and "Text3" at y = -15.
std::shared_ptr<const TemplateAsset> SymbolRowTemplate() {
  auto tmpl = std::make_shared<TemplateAsset>();
  tmpl->path = tmpl->name = "SlotViews/SymbolRow";
  tmpl->build = [](SceneObject& row) {
    row.AddComponent<RectArea>()->SetSize({450, 125});
    AddImage(row, "Symbol", {100, 100}, {-160, 0, 0});
    for (int n = 2; n <= 5; ++n) AddText(row, "Text" + std::to_string(n), {120, 30}, {40, 60.0f - 25.0f * n, 0});
  };
  return tmpl;
}

std::shared_ptr<const TemplateAsset> LineRowTemplate(int rowCount) {
  auto tmpl = std::make_shared<TemplateAsset>();
  tmpl->path = tmpl->name = "SlotViews/LineRow";
  // `rowCount` is captured by value because this function has already returned when a row is
  // built.
  tmpl->build = [rowCount](SceneObject& row) {
    row.AddComponent<RectArea>()->SetSize({450, 80});
    for (const char* side : {"Left", "Right"}) {
      // A row holds two pay lines side by side, each in a half 225 wide. The first letter of the
      // name picks the side, so renaming "Left" to something without a leading L would put both
      // halves on the right.
      SceneObject* half = Add(row, side, {225, 80}, {side[0] == 'L' ? -112.0f : 112.0f, 0, 0});
      AddText(*half, "ID", {40, 30}, {-90, 0, 0});
      for (int r = 0; r < rowCount; ++r) {
        // Rows go upwards from the bottom: with 3 rows, "Row0" is at y = -20, "Row1" at 0 and
        // "Row2" at 20. The start does not depend on `rowCount`, so a fourth row would be at 40,
        // the upper edge of the 80-unit box.
        SceneObject* cell = Add(*half, "Row" + std::to_string(r), {150, 20}, {20, -20.0f + 20.0f * r, 0});
        for (int c = 0; c < 5; ++c) AddImage(*cell, "Image" + std::to_string(c), {18, 18}, {-60.0f + 30.0f * c, 0, 0});
      }
    }
  };
  return tmpl;
}

std::shared_ptr<const TemplateAsset> HistoryRowTemplate() {
  auto tmpl = std::make_shared<TemplateAsset>();
  tmpl->path = tmpl->name = "SlotViews/HistoryRow";
  tmpl->build = [](SceneObject& row) {
    row.AddComponent<RectArea>()->SetSize({900, 75});
    // Six columns with a step of 150 run from x = -375 to 375. At 140 wide they leave gaps of 10
    // and reach 445 to either side, just inside the row's 450.
    float x = -375;
    for (const char* label : {"ID", "Lines", "Bet", "Win", "Result", "Time"}) {
      AddText(row, label, {140, 40}, {x, 0, 0});
      x += 150;
    }
  };
  return tmpl;
}

// All parts are fractions of `size`, so one function serves the deck, centre and small cards. For
// the 160 by 230 centre card, IconCenter is 80 by 115 and NumberTopLeft is at (-56, 92). Icons and
// numbers are children of Front, so they belong to the face, while Back is Front's sibling.
RV::UICard* AddCard(SceneObject& parent, std::string name, Vec2 size, Vec3 at, Runtime& runtime) {
  SceneObject* object = Add(parent, std::move(name), size, at);
  auto* card = object->AddComponent<RV::UICard>();
  card->Front = AddImage(*object, "Front", size);
  SceneObject& front = card->Front->Object();
  card->IconCenter = AddImage(front, "IconCenter", size * 0.5f);
  card->IconTopLeft = AddImage(front, "IconTopLeft", size * 0.2f, {-size.x * 0.35f, size.y * 0.25f, 0});
  card->IconBottomRight = AddImage(front, "IconBottomRight", size * 0.2f, {size.x * 0.35f, -size.y * 0.25f, 0});
  card->NumberTopLeft = AddText(front, "NumberTopLeft", size * 0.25f, {-size.x * 0.35f, size.y * 0.4f, 0});
  card->NumberBottomRight = AddText(front, "NumberBottomRight", size * 0.25f, {size.x * 0.35f, -size.y * 0.4f, 0});
  card->Back = AddImage(*object, "Back", size);
  for (size_t s = 0; s < 4; ++s) card->Sprites[s] = runtime.Assets().Sprite(std::string("SlotMachine/Cards/") + kSuitNames[s]);
  return card;
}

RV::UISGMessage* BuildMessage(SceneObject& root) {
  auto* view = AddView<RV::UISGMessage>(root, "Message", {600, 360});
  SceneObject& o = view->Object();
  view->Title = AddText(o, "Title", {500, 50}, {0, 130, 0});
  view->Info = AddText(o, "Info", {500, 160}, {0, 20, 0});
  view->buttonOk = AddButton(o, "ButtonOk", {0, -120, 0}, On(view, [](RV::UISGMessage& v) { v.OnButtonOk(); }));
  view->buttonCancel =
      AddButton(o, "ButtonCancel", {100, -120, 0}, On(view, [](RV::UISGMessage& v) { v.OnButtonCancel(); }));
  view->buttonExit =
      AddButton(o, "ButtonExit", {270, 150, 0}, On(view, [](RV::UISGMessage& v) { v.OnButtonClose(); }));
  return view;
}

// The title is fixed here, while Info and Info2 are left without content. No button is added, so
// no control built here closes the splash.
RV::UISGSplash* BuildSplash(SceneObject& root) {
  auto* view = AddView<RV::UISGSplash>(root, "Splash", {600, 300});
  SceneObject& o = view->Object();
  view->Title = AddText(o, "Title", {500, 50}, {0, 100, 0});
  view->Title->SetContent("Congratulations !");
  view->Info = AddText(o, "Info", {500, 80}, {0, 10, 0});
  view->Info2 = AddText(o, "Info2", {500, 50}, {0, -80, 0});
  return view;
}

RV::UISGShop* BuildShop(SceneObject& root) {
  auto* view = AddView<RV::UISGShop>(root, "Shop", {800, 560});
  SceneObject& o = view->Object();
  auto* group = o.AddComponent<canvas::RadioGroup>();
  // Lets the group have no pack chosen at all; otherwise one of the six would have to stay on.
  group->SetAllowAllOff(true);
  for (int i = 0; i < 6; ++i) {
    Handle<RV::UISGShop> h(view);
    // Packs fill two rows of three. Pack 4 has column 4 % 3 = 1 and row 4 / 3 = 1 by integer
    // division, so it goes to x = 0, y = -60. The handler passes the view only the index and drops
    // the new state.
    Toggle* pack = AddToggle(o, "Pack" + std::to_string(i), {240, 160}, {-250.0f + 250.0f * (i % 3), 120.0f - 180.0f * (i / 3), 0},
                             [h, i](bool) {
                               if (RV::UISGShop* v = h.Get()) v->ItemSelected(i);
                             });
    pack->SetGroup(group);
    // A pack's four lines, one under the other, right of its mark.
    float y = 52;
    for (const char* label : {"LabelGold", "LabelBonus", "LabelTotal", "LabelPrice"}) {
      // The label spans x = -60 to 110 inside the pack, while the mark ends at x = -70, so they do
      // not overlap. The four lines are at y = 52, 18, -16 and -50.
      AddText(pack->Object(), label, {170, 34}, {25, y, 0})->SetAlign(canvas::TextAlign::Center);
      y -= 34;
    }
    // Pushed in index order, so the position in Toggles equals the `i` given to ItemSelected.
    view->Toggles.emplace_back(pack);
  }
  AddButton(o, "ButtonBuy", {0, -230, 0}, On(view, [](RV::UISGShop& v) { v.OnButtonBuy(); }));
  AddButton(o, "ButtonClose", {370, 250, 0}, On(view, [](RV::UISGShop& v) {
              RV::ClickSound();
              v.Hide();
            }));
  return view;
}

RV::UISGOption* BuildOption(SceneObject& root) {
  auto* view = AddView<RV::UISGOption>(root, "Option", {500, 400});
  SceneObject& o = view->Object();
  Handle<RV::UISGOption> h(view);
  // Here `v` is the toggle's new state, and the inner `view` is the live view read from the
  // handle. It hides the outer raw pointer, which must not be captured.
  view->uiMusicToggle = AddToggle(o, "MusicToggle", {300, 60}, {0, 80, 0}, [h](bool v) {
    if (RV::UISGOption* view = h.Get()) view->MusicToggled(v);
  });
  view->uiSoundToggle = AddToggle(o, "SoundToggle", {300, 60}, {0, 0, 0}, [h](bool v) {
    if (RV::UISGOption* view = h.Get()) view->SoundToggled(v);
  });
  AddButton(o, "ButtonMenu", {-110, -120, 0}, On(view, [](RV::UISGOption& v) { v.OnButtonMenu(); }));
  // Unlike the menu button, this one also hides the view, after its handler has run.
  AddButton(o, "ButtonContinue", {110, -120, 0}, On(view, [](RV::UISGOption& v) {
              v.OnButtonContinue();
              v.Hide();
            }));
  return view;
}

// `rowCount` matters only to the line row template. Both Content boxes start with no height and no
// rows; the view gets them together with the two templates it needs to fill them.
RV::UISGPayTable* BuildPayTable(SceneObject& root, int rowCount) {
  auto* view = AddView<RV::UISGPayTable>(root, "PayTable", {960, 600});
  SceneObject& o = view->Object();
  view->templateSymbolItem = SymbolRowTemplate();
  view->templateLineItem = LineRowTemplate(rowCount);
  // The two lists are 450 wide and centred at -235 and 235, which leaves 20 units between them and
  // 20 at each side of the 960-wide dialog.
  SceneObject* symbols = Add(o, "Symbols", {450, 480}, {-235, 0, 0});
  view->rtSymbolScrollContent = Add(*symbols, "Content", {450, 0})->GetComponent<RectArea>();
  SceneObject* lines = Add(o, "Lines", {450, 480}, {235, 0, 0});
  view->rtLineScrollContent = Add(*lines, "Content", {450, 0})->GetComponent<RectArea>();
  AddButton(o, "ButtonPrev", {-300, -270, 0}, On(view, [](RV::UISGPayTable& v) { v.OnButtonPrev(); }));
  AddButton(o, "ButtonNext", {300, -270, 0}, On(view, [](RV::UISGPayTable& v) { v.OnButtonNext(); }));
  AddButton(o, "ButtonBack", {0, -270, 0}, On(view, [](RV::UISGPayTable& v) { v.OnButtonBackToGame(); }));
  return view;
}

RV::UIDoubleGame* BuildDoubleGame(SceneObject& root) {
  auto* view = AddView<RV::UIDoubleGame>(root, "DoubleGame", {960, 600});
  SceneObject& o = view->Object();
  Runtime& runtime = o.GetRuntime();
  auto* animator = o.AddComponent<StateAnimation>();
  animator->AddState({"Show", 0.5, ""});
  animator->AddState({"Move", 1.0, "CardMoveAnimationEnd"});  // after the centre card's turn
  animator->AddState({"Normal", 0, ""});
  animator->AddState({"Hide", 0.4, "Hide"});
  view->animator = animator;
  view->Title = AddText(o, "Title", {600, 50}, {0, 260, 0});
  view->CardDeck = AddCard(o, "CardDeck", {120, 170}, {-380, 60, 0}, runtime);
  view->CardCenter = AddCard(o, "CardCenter", {160, 230}, {-150, 60, 0}, runtime);
  for (size_t k = 0; k < view->CardsRight.size(); ++k) {
    // The small cards step by 85 for a width of 80: card 0 is at x = 60, card 4 at x = 400. The
    // array's own size drives the loop.
    view->CardsRight[k] = AddCard(o, "Card" + std::to_string(k), {80, 115}, {60.0f + 85.0f * k, 60, 0}, runtime);
  }
  view->DoubleBackground = AddImage(o, "DoubleBackground", {360, 160}, {-230, -170, 0});
  view->QuadBackground = AddImage(o, "QuadBackground", {460, 160}, {230, -170, 0});
  view->DoubleText = AddText(o, "DoubleText", {340, 60}, {-230, -120, 0});
  view->QuadText = AddText(o, "QuadText", {440, 60}, {230, -120, 0});
  const std::pair<const char*, int> colours[] = {{"ButtonRed", 0}, {"ButtonBlack", 1}};
  for (const auto& colour : colours) {
    const int value = colour.second;
    // `value` is both the colour passed to OnButtonDouble and the column, so red (0) is at x =
    // -310 and black (1) at -150. Buttons fills in a fixed order: red, black, the four suits in
    // kSuitNames order, then take as the seventh.
    view->Buttons.emplace_back(AddButton(o, colour.first, {-310.0f + 160.0f * value, -200, 0},
                                         On(view, [value](RV::UIDoubleGame& v) { v.OnButtonDouble(value); })));
  }
  for (int suit = 0; suit < 4; ++suit) {
    view->Buttons.emplace_back(AddButton(o, std::string("Button") + kSuitNames[suit], {60.0f + 110.0f * suit, -200, 0},
                                         On(view, [suit](RV::UIDoubleGame& v) { v.OnButtonQuad(suit); })));
  }
  view->Buttons.emplace_back(AddButton(o, "ButtonTake", {0, -270, 0}, On(view, [](RV::UIDoubleGame& v) { v.OnButtonTake(); })));
  return view;
}

// Does by hand what AddView does for the others, since the background image here is not stored in
// a Dialog field. Content starts at y = 240, 60 units below the panel's upper edge.
ShowHistory* BuildHistory(SceneObject& root) {
  SceneObject* object = Add(root, "History", {960, 600});
  object->AddComponent<canvas::InputBlock>();
  auto* history = object->AddComponent<ShowHistory>();
  AddImage(*object, "Background", {960, 600})->SetColor(RV::kSlotDialogColour);
  history->pfHistory = HistoryRowTemplate();
  history->rtHistoryScrollContent = Add(*object, "Content", {900, 0}, {0, 240, 0})->GetComponent<RectArea>();
  AddButton(*object, "ButtonClose", {440, 270, 0}, On(history, [](ShowHistory& h) { h.OnCloseHistory(); }));
  return history;
}

}  // namespace

// On a 960 by 480 screen the ratios are 0.8 and 0.5, so the scale is 0.5 and the full height fits.
// On 2400 by 1920 both are 2, and the 1 in the list keeps the stage at its own size.
float RV::SlotLayoutScale() {
  const ScreenSize screen = DisplaySize::Current();
  const float across = static_cast<float>(screen.width) / kSlotStageWidth;
  const float down = static_cast<float>(screen.height) / kSlotStageHeight;
  return std::min({across, down, 1.f});
}

SlotViews BuildSlotViews(SceneObject& panel, int rowCount) {
  SlotViews views;
  // The lambda captures `views` and `panel` by reference and `views` is returned right after the
  // call, so this depends on the callback having run by the time BuildDeferred returns.
  panel.GetRuntime().BuildDeferred([&] {
    SceneObject* root = panel.GetRuntime().CreateObject("SlotViews", &panel);
    auto* canvas = root->AddComponent<canvas::Canvas>();
    canvas->SetDrawOrder(10);
    canvas->SetScaleFactor(RV::SlotLayoutScale());
    // Each raw pointer becomes a handle in `views`. The objects hang under `root`, and so under
    // the panel; the returned struct only refers to them.
    views.util = root->AddComponent<RV::RVUtil>();
    views.message = BuildMessage(*root);
    views.splash = BuildSplash(*root);
    views.shop = BuildShop(*root);
    views.option = BuildOption(*root);
    views.payTable = BuildPayTable(*root, rowCount);
    views.doubleGame = BuildDoubleGame(*root);
    views.history = BuildHistory(*root);
  });
  return views;
}

}  // namespace velmora

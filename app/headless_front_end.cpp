/*
 * Polls the UI from two frame hooks and logs what changed. The early hook compares the current
 * scene name with the last one logged. The late hook runs a fixed table of text getters, one per
 * surface, and compares each result with the text kept for the same table position in the previous
 * frame, where an empty string stands for hidden. Seat results skip the polling and arrive through
 * a listener set in the constructor and cleared in the destructor.
 */
#include "app/headless_front_end.h"

#include <functional>
#include <string_view>

#include "home/main_menu.h"
#include "platform/canvas/text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "home/main_menu.h"
#include "platform/widgets/label.h"
#include "platform/tween/tween_track.h"
#include "session/flying_money.h"
#include "session/load_asset_bundle.h"
#include "ui/alert_dialog.h"
#include "ui/hud_message.h"
#include "ui/toast.h"
#include "ui/utility.h"

namespace velmora {
namespace {

// A surface's text while it is up: "" while it is hidden (or its owner is gone).
using SurfaceText = std::function<std::string()>;

// Several entries share a kind, such as the two dialogs, so a surface is identified by its
// position in the table and kind is only the log prefix.
struct Surface {
  std::string_view kind;
  SurfaceText text;
};

bool Up(const Handle<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Skips empty parts so no separator dangles: {"A", "B"} gives "A | B" and {"", "B"} gives "B".
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += " | ";
    out += part;
  }
  // Shown on one log line.
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // A surface that is up must not return "", which would read as hidden.
  return out.empty() ? std::string("(no text)") : out;
}

std::string Plain(const Handle<Label>& label) { return label ? label->PlainText() : std::string(); }
std::string Plain(const Handle<canvas::Text>& text) { return text ? text->Content() : std::string(); }

template <class F>
SurfaceText OfHub(F text) {
  // The hub is looked up on each call, because the static table of getters can outlive any one
  // HudMessage.
  return [text] {
    HudMessage* hub = HudMessage::instance.Get();
    return hub != nullptr ? text(*hub) : std::string();
  };
}

const std::vector<Surface>& Surfaces() {
  // Built once and never resized, so an index here stays valid for shown_texts_.
  static const std::vector<Surface> surfaces = {
      {"alert", OfHub([](HudMessage& h) { return Up(h.Alertz) ? Join({Plain(h.messageAlert)}) : ""; })},
      {"popup", OfHub([](HudMessage& h) { return Up(h.SmallPOPUP) ? Join({Plain(h.Title), Plain(h.Content)}) : ""; })},
      {"dialog", OfHub([](HudMessage& h) { return Up(h.BigPopup) ? Join({Plain(h.BTitle), Plain(h.BContent)}) : ""; })},
      {"result",
       OfHub([](HudMessage& h) { return Up(h.PanelResult) ? Join({Plain(h.Rs_Title), Plain(h.Rs_Content)}) : ""; })},
      {"dialog",
       [] {
         AlertDialog* d = AlertDialog::instance.Get();
         return d != nullptr && Up(d->panelAlerDialog) ? Join({Plain(d->txtTitle), Plain(d->txtContent)}) : "";
       }},
      {"popup",
       [] {
         MainMenu* home = MainMenu::instance.Get();
         return home != nullptr && Up(home->internet_popup)
                    ? Join({Plain(home->internetTitle), Plain(home->internetText)})
                    : "";
       }},
      {"loading",
       [] {
         // The boot's loading text, while it shows.
         LoadAssetBundle* boot = LoadAssetBundle::instance.Get();
         OpacityTrack* text = boot != nullptr ? boot->LoadText.Get() : nullptr;
         return text != nullptr && Up(Handle<SceneObject>(&text->Object()))
                    ? Join({Plain(Handle<Label>(text->Object().GetComponent<Label>()))})
                    : "";
       }},
      {"toast",
       [] {
         Toast* t = Toast::instance.Get();
         return t != nullptr && Up(t->panelToast) ? Join({Plain(t->txtContent)}) : "";
       }},
  };
  return surfaces;
}

// A seat's share of a hand's result, in words: "Minh won 9.700", "Lan (you) lost 10.000".
void ShowSeatMoney(const SeatMoney& money) {
  // Falls back from name to id to "a seat", so the line has a subject even for a seat with
  // neither.
  std::string who = money.name.empty() ? (money.id.empty() ? std::string("a seat") : money.id) : money.name;
  if (!money.id.empty() && MainMenu::USER_INFO && money.id == MainMenu::USER_INFO->userID) who += " (you)";
  Log::Info("front-end: result: " + who + (money.gain ? " won " : " lost ") +
            Utility::ConvertMoneyFormat(money.amount));
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(Runtime& runtime) : runtime_(runtime), shown_texts_(Surfaces().size()) {
  SetSeatMoneyListener(ShowSeatMoney);
  // The scene load runs at the end of a frame; the next frame's early hook sees it.
  scene_hook_ = runtime_.AddFrameHook(FramePhase::Early, [this] { ShowScene(); });
  // Runs late so that a text set earlier in the frame is logged in that same frame.
  surface_hook_ = runtime_.AddFrameHook(FramePhase::Late, [this] { ShowSurfaces(); });
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
  // ShowSeatMoney is a free function and would go on logging after this object is gone. The hooks
  // below capture this, so they must not outlive it.
  SetSeatMoneyListener({});
  runtime_.RemoveFrameHook(surface_hook_);
  runtime_.RemoveFrameHook(scene_hook_);
}

void HeadlessFrontEnd::ShowScene() {
  if (runtime_.CurrentSceneName() == shown_scene_) return;
  shown_scene_ = runtime_.CurrentSceneName();
  Log::Info("front-end: showing scene " + shown_scene_);
}

void HeadlessFrontEnd::ShowSurfaces() {
  const std::vector<Surface>& surfaces = Surfaces();
  for (size_t i = 0; i < surfaces.size(); ++i) {
    std::string text = surfaces[i].text();
    // Over successive frames "", "A", "A", "B", "", "B" logs A, B and B.
    if (!text.empty() && text != shown_texts_[i]) {
      Log::Info("front-end: " + std::string(surfaces[i].kind) + ": " + text);
    }
    // Stored even when empty: that is what lets the same text be logged again after the surface
    // hid.
    shown_texts_[i] = std::move(text);
  }
}

}  // namespace velmora

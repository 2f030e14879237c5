/*
 * Builds the login scene's object tree in code and registers it under the hub's login scene name.
 * The hub comes first, because the login panel and its "Main" child, under which the controls
 * hang, are taken from it. The screen component is added to that panel next, and a small builder
 * then creates the widgets while the panel functions store the ones the screen needs in its
 * fields. Captions are tied to the language tables by their index in LoginLanguage, and controls
 * reach the screen through method names given as strings.
 */
#include "home/login_scene.h"

#include <string>
#include <utility>

#include "home/facebook_controller.h"
#include "home/fb_manager.h"
#include "ui/mediation_ads.h"
#include "ui/zq_ads_controller.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "session/notification_manager.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"
#include "ui/ui_services_builder.h"

namespace velmora {
namespace {

// Three layers, the box lowest and the text highest, so that a caption lies over its button's
// face. The avatar shares the box's layer.
constexpr int kBoxDepth = 1;
constexpr int kControlDepth = 2;
constexpr int kTextDepth = 3;
// Entries run from 0 to 10. A caption with a higher entry needs this raised first, since AddText
// writes straight into the slot.
constexpr int kLoginLabelCount = 11;

class LoginBuilder {
 public:
  LoginBuilder(Runtime& runtime, FBManager& screen) : rt_(runtime), screen_(screen) {
    // The slots must exist before the first AddText call stores a label in one.
    screen_.LoginLanguage.resize(kLoginLabelCount);
  }

  SceneObject* Add(SceneObject* parent, std::string name, Vec3 at = {}) {
    SceneObject* o = rt_.CreateObject(std::move(name), parent);
    o->SetLocalPosition(at);
    return o;
  }

  Sprite* AddSprite(SceneObject* parent, std::string name, int width, int height, int depth, Vec3 at = {}) {
    auto* sprite = Add(parent, std::move(name), at)->AddComponent<Sprite>();
    sprite->SetAtlas("Login");
    // The name was moved into Add, so it is read back from the object. Object and picture share
    // it: renaming an object here also changes which sprite of the "Login" atlas it asks for.
    sprite->SetSpriteName(sprite->Object().Name());
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return sprite;
  }

  Label* AddLabel(SceneObject* parent, std::string name, Vec3 at, int font_size = 26) {
    auto* label = Add(parent, std::move(name), at)->AddComponent<Label>();
    label->SetFontSize(font_size);
    label->SetDepth(kTextDepth);
    return label;
  }

  // A label showing language entry `entry`.
  Label* AddText(SceneObject* parent, std::string name, Vec3 at, int entry, int font_size = 26) {
    Label* label = AddLabel(parent, std::move(name), at, font_size);
    // A slot holds one label, so a second label made for the same entry would replace the first
    // one here.
    screen_.LoginLanguage[entry] = label;
    return label;
  }

  // A button calling `method` on the screen; `entry` >= 0 gives it a caption from the tables.
  SceneObject* AddButton(SceneObject* parent, std::string name, Vec3 at, const std::string& method,
                         int entry = -1, int width = 240, int height = 72) {
    Sprite* face = AddSprite(parent, std::move(name), width, height, kControlDepth, at);
    // The compiler does not check the name, so a method renamed on the screen must be renamed in
    // these calls too.
    face->Object().AddComponent<Button>()->SetClickTarget(&screen_.Object(), method);
    // Entry 0 is a real caption, which is why -1 stands for none; BtnBack and BtnClose are made
    // that way.
    if (entry >= 0) AddText(&face->Object(), "Label", {}, entry, 24);
    return &face->Object();
  }

 private:
  Runtime& rt_;
  FBManager& screen_;
};

void BuildSocialPanel(LoginBuilder& b, SceneObject* main, FBManager& screen) {
  SceneObject* panel = b.Add(main, "MainFBLogin");
  b.AddText(panel, "Hello", {-120, 130, 0}, 5);
  // Made with AddLabel, not AddText, because it holds a player's name and has no language entry.
  screen.NAME_FB = b.AddLabel(panel, "NameFB", {60, 130, 0});
  auto* avatar = b.Add(panel, "Avatar", {0, 20, 0})->AddComponent<TextureView>();
  avatar->SetSize(128, 128);
  avatar->SetDepth(kBoxDepth);
  screen.Avatar = avatar;
  // This button and BtnStartGame lie on the same spot and would overlap if both were active, so
  // the screen is given a handle to each.
  screen.BtnLogin = b.AddButton(panel, "BtnLogin", {0, -80, 0}, "FBLogin", 7);
  screen.BtnStartGame = b.AddButton(panel, "BtnStartGame", {0, -80, 0}, "onClickStartFB", 6);
  b.AddButton(panel, "BtnLogout", {-200, -180, 0}, "FBLogOut", 8, 180, 60);
  b.AddButton(panel, "BtnShare", {0, -180, 0}, "FBShare", 9, 180, 60);
  b.AddButton(panel, "BtnInvite", {200, -180, 0}, "FbGameRequest", 10, 180, 60);
  b.AddButton(panel, "BtnGuest", {0, -290, 0}, "onClickBtnNormalGame", 1, 360, 72);
  screen.MainFBLogin = panel;
}

void BuildGuestPanel(LoginBuilder& b, SceneObject* main, FBManager& screen) {
  SceneObject* panel = b.Add(main, "MainNormalLogin");
  b.AddText(panel, "NameCaption", {0, 160, 0}, 2);
  b.AddText(panel, "NameHint", {0, 110, 0}, 3, 20);

  Sprite* box = b.AddSprite(panel, "InputName", 400, 64, kControlDepth, {0, 40, 0});
  auto* input = box->Object().AddComponent<InputField>();
  Label* echo = b.AddLabel(&box->Object(), "Label", {});
  input->SetLabel(echo);
  input->SetCharLimit(24);
  // Typing ends with a submit or when the player presses elsewhere (the start button).
  input->finished_targets().Add(&screen.Object(), "onSubmidChangeName");
  screen.InputName = input;
  screen.InputLabel = echo;

  // Lies at the same place as the input box, so the two are alternatives for one spot in the
  // panel.
  screen.AvailableName = b.AddLabel(panel, "AvailableName", {0, 40, 0}, 30);
  b.AddButton(panel, "BtnStart", {0, -80, 0}, "onClickStartNormal", 4);
  b.AddButton(panel, "BtnBack", {0, -190, 0}, "onClickBtnFBGame", -1, 180, 60);
  screen.MainNormalLogin = panel;
}

void BuildLanguageChooser(LoginBuilder& b, SceneObject* main, FBManager& screen) {
  // Top left, beside the close button; its list drops clear of the title below it.
  Sprite* face = b.AddSprite(main, "Language", 220, 56, kControlDepth, {-170, 410, 0});
  auto* chooser = face->Object().AddComponent<PopupList>();
  chooser->SetItemHeight(48);
  Label* shown = b.AddLabel(&face->Object(), "Label", {}, 22);
  // The same label goes to the list and, as onChangeLabel, to the screen, so both work on one
  // object.
  chooser->SetLabel(shown);
  chooser->change_targets().Add(&screen.Object(), "onChangeLanguage");
  screen.LanguagePopupList = chooser;
  screen.onChangeLabel = shown;
}

}  // namespace

FBManager* BuildLoginScene(Runtime& runtime) {
  HudMessage* hub = BuildLoginSceneHud(runtime);
  // The persistent services: a later visit's copies give way to the first ones.
  BuildSoundManager(runtime);
  BuildNoticeManager(runtime);
  BuildNotificationPopup(runtime);
  // Filled in by the block below through a reference. The return value relies on BuildDeferred
  // having run that block before it returns.
  FBManager* screen = nullptr;
  runtime.BuildDeferred([&] {
    SceneObject* login = hub->FBMANAGER.Get();
    SceneObject* main = login->FindChild("Main");
    // The component has to exist before the builder, which keeps a reference to it and sizes its
    // label table at once.
    screen = login->AddComponent<FBManager>();
    screen->KhmerFont = std::string(kKhmerFontName);
    LoginBuilder b(runtime, *screen);
    b.AddSprite(main, "Box", 600, 860, kBoxDepth);
    b.AddText(main, "Title", {0, 200, 0}, 0, 36);
    BuildSocialPanel(b, main, *screen);
    BuildGuestPanel(b, main, *screen);
    BuildLanguageChooser(b, main, *screen);
    b.AddButton(main, "BtnClose", {270, 410, 0}, "onClickClose", -1, 60, 60);

    SceneObject* ads = runtime.CreateObject("Ads");
    ads->AddComponent<ZQAdsController>();
    ads->AddComponent<MediationAds>();
    runtime.CreateObject("FacebookController")->AddComponent<FacebookController>();
  });
  return screen;
}

void RegisterLoginScene(Runtime& runtime) {
  // The builder runs at each load of the scene, and the returned screen pointer is not needed
  // here.
  runtime.RegisterScene(HudMessage::LOGIN, [](Runtime& rt) { BuildLoginScene(rt); });
}

}  // namespace velmora

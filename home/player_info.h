#pragma once
// PlayerInfo: the home screen's profile. The header (name, id, coins, level and level bar,
// picture) is always on show; an information panel shows the whole record, a rename panel
// changes the name and a small input panel takes the e-mail address and the phone number,
// both through the web service. The level comes from the experience points:
// `LevelTuyenTinh`. `ShowALL` is the one way to refresh header and panel.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"
#include "platform/social/social_network.h"
#include "web/account_state.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/texture_view.h"

namespace velmora {

class SceneObject;

class PlayerInfo : public Component {
 public:
  // Mirrors of the player record that nothing reads or writes.
  std::string UserID, UserName, UserCoin, UserEXP, UserAvatarId, UserSpinLeft, UserLanguage, UserKey, UserCash,
      UserEmail, UserPhone, UserLevel, UserAD;

  // Header.
  Handle<Label> ID_Label;
  Handle<Label> Name_Label;
  Handle<Label> Coin_Label;
  Handle<Label> EXP_Label;  // the level number

  Handle<SceneObject> ChangeNamePanel;
  Handle<Label> NewName;  // the typed new name
  bool CheckPass = false;

  // How the player signed in: true with the social network, false as a guest. The login
  // screen writes it on each start. One value with AccountState's.
  static inline bool& LoginasFacebook = AccountState::LoginasFacebook;

  Handle<TextureView> _defaultAvatar;  // the header's preset avatar
  Handle<TextureView> ShowAvatar;      // the header's social picture
  // Not used by the profile's own logic.
  std::optional<ClipAsset> Coinreward;
  Handle<SceneObject> effAddMoney;
  std::vector<std::uint8_t> recievedByte;
  // The decoded social picture.
  std::shared_ptr<const TextureAsset> recievedTexture;

  // The profile of the current home screen, set when it is created.
  static inline Handle<PlayerInfo> instance;

  Handle<ProgressBar> Levelbar;

  Handle<SceneObject> PlayerinfoPanel;
  Handle<TextureView> AvatarFBinPanel;
  Handle<Label> LbName;
  Handle<Label> LbId;
  Handle<Label> LbExp;
  Handle<Label> LbCoin;
  Handle<Label> LbCash;
  Handle<Label> LbEmail;
  Handle<Label> LbPhone;
  Handle<TextureView> AvatarDFinPanel;

  Handle<SceneObject> PanelInput;
  Handle<InputField> Inputfield;
  Handle<Button> onAcceptInput;  // calls "OKmail" or "OKPhone" by name on the profile
  Handle<Label> Title;
  Handle<Label> Content;

  static inline const std::string MAX = "MAX";
  static constexpr int LvMax = 100;

  int MaxEXP = 0;
  int MinEXP = 0;
  float PercentEXP = 0;

  // Copies of the local level counter's operations (level_up_effect.h) on the profile's own
  // fields, with T in place of the counter's thresholds, without its popup and sound.
  int Level_int = 1;
  int StartEXP = 10;
  float CurrentEXP = 0;
  bool MaxedLevel = false;
  void EXPUP(int a);
  Routine LevelUP();
  void GetMaxEXP();
  void GetMinEXP();
  void CheckMaxedLv();
  void ShowMaxedLevel();
  // As PlayerLevel's: the local counter's progress on this profile's bar, no label.
  Routine ShowValueLevel(int level, float delay);

  // T(n) = 5·n·n·(n+1)/2, the experience at which level n ends.
  static std::int64_t EXPTuyenTinh(int n);
  // The least n >= 1 with exp < T(n), at most LvMax; 0 for a negative exp.
  static int LevelTuyenTinh(std::int64_t exp);
  // Whether an avatar id may name a preset picture: a plain decimal number.
  static bool IsAvatarId(const std::string& avatarId);
  // The preset picture of an avatar id (null when none exists); "AvatarPicture/" + id.
  std::shared_ptr<const TextureAsset> PresetPicture(const std::string& avatarId) const;
  // Gives the preset avatar widgets the picture of `avatarId`; an id that is not a plain
  // number leaves the current pictures.
  void ShowPresetAvatar(const std::string& avatarId);

  // The refresh routine, for the caller to run on one of its own components. `level` is
  // not used: the level comes from `exp`.
  Routine ShowALL(std::string id, std::string name, std::string coin, std::string cash, std::string email,
                  std::string phone, std::string exp, std::string level, bool coinChanged);
  // Tweens the level bar from empty to `exp` / MaxEXP.
  void EffectValue(float exp);
  void TweenUpdatesfloat(float v);

  void onOpeninfoPanel();
  void onCloseinfoPanel();
  void onClickChangeName();
  void onClickChangeNameOkay() {}
  void onClickCancelChangeName();
  void onClickXacNhanNewName();
  bool CheckKitu();
  void onChangeEmail();
  void onChangePhone();
  void OKmail();
  void OKPhone();
  void CancelInput();
  void onUpdateinfo();
  // Puts a graph picture result into ShowAvatar (nothing asks for one yet).
  void GetAvatarCallBack(const SocialGraphResult& result);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;

 private:
  void Effect(bool open, SceneObject* panel);
};

}  // namespace velmora

#pragma once
// Spare table popups: GSResponseOutGamePlay (a money-gift notice, an invitation box with a
// countdown, and three room-settings popups that ask for and change the room's settings)
// and the chip pile BoxTo with its stacks MoneyTo. No table of this client opens them; their
// show operations take a server reply or an amount, their buttons call the rest by name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"

namespace velmora {

class InputField;
class SceneObject;
namespace canvas {
class Button;
class Image;
class Text;
class Toggle;
}

class GSResponseOutGamePlay : public Component {
 public:
  struct MoneyNotice {
    Handle<SceneObject> popup;
    Handle<canvas::Text> txtMoney;
    Handle<canvas::Text> txtMessage;
    Handle<canvas::Button> btnClose;
  };
  struct InviteBox {
    Handle<SceneObject> popup;
    Handle<canvas::Text> txtName;
    Handle<canvas::Text> txtRoom;
    Handle<canvas::Text> txtMoney;
    Handle<canvas::Text> txtTime;
    Handle<canvas::Button> btnAccept;
    Handle<canvas::Button> btnClose;
  };
  struct SettingPopup {
    Handle<SceneObject> popup;
    Handle<InputField> inputMoney;
    Handle<InputField> inputPass;
    Handle<canvas::Text> txtPassPlaceholder;
    std::vector<Handle<canvas::Image>> maxPlayerButtons;  // button i: i + 2 players
    std::vector<Handle<canvas::Image>> timeButtons;       // 10, 15 and 30 s
  };

  InviteBox boxInvite;
  MoneyNotice boxRecieveMoney;
  SettingPopup settingSimple;
  SettingPopup settingMauBinh;
  SettingPopup settingXiTo;
  Handle<SceneObject> objWarning;  // not used
  Handle<canvas::Toggle> toggleChiAt;
  std::optional<ClipAsset> audioClick;
  std::optional<ClipAsset> audioBuzz;
  std::optional<SpriteAsset> spriteHighlighted;  // a chosen max-player or time button
  std::optional<SpriteAsset> spriteDisabled;
  int timeBoxInvite = 15;
  int64_t money = 0;
  std::string pass;
  bool isChiAt = false;
  int maxPlayer = 4;
  int timeTable = 30;

  void GetResponseRecieveMoney(const KeyValueObject& data);
  void GetRequestInviteJoinRoom(const KeyValueObject& data);
  void TimeCountDownBoxInvite();
  void OnClickAcceptInviteJoinRoom(const KeyValueObject& data);
  void ShowSettingRoom(int gameKind, const KeyValueObject& data);
  void OnClickSettingRoom();
  void OnClickChangeSettingRoomDone();
  void OnClickSelectMaxPlayer(int n);
  void OnClickSelectTime(int t);
  void OnFinishInputFieldMoney();
  void OnClickClose();
  void GetResponseChatting(const KeyValueObject& data, float x, float y);

  // The stake limits of the room type (GameConfig::roomType); other types: as typed.
  static int64_t ClampStake(int64_t stake, int roomType);

  const MethodTable* Methods() const override;

 private:
  void Click();
  SettingPopup* shown_ = nullptr;  // the settings popup ShowSettingRoom chose
};

// One stack of chips of one kind.
class MoneyTo : public Component {
 public:
  int type = 0;
  int number = 0;
  std::shared_ptr<const TemplateAsset> pfChip;
  std::vector<SpriteAsset> listImgChip;  // by kind

  void SetMoneyTo(int chipType, int count);
};

// A pile of chip stacks showing an amount.
class BoxTo : public Component {
 public:
  static constexpr double kMoveSeconds = 1;

  int64_t mMoney = 0;  // not used
  std::shared_ptr<const TemplateAsset> pfMoneyTo;
  std::vector<Handle<MoneyTo>> listMoneyTo;
  int numberChip = 4;

  // The stacks (kind, chip count) for an amount: the thousands, ten-thousands, ... digits
  // as kinds 0 .. numberChip - 2, everything above as one stack of the last kind.
  static std::vector<std::pair<int, int>> Stacks(int64_t money, int numberChip);

  void CreateBoxTo(int64_t money);
  void MoveBoxToWin(float x, float y, float z, int64_t money);
  void AddMoneyTo(int64_t money);
};

}  // namespace velmora

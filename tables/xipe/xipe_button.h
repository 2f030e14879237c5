#pragma once
// XiPeButton: the XiPe table's room and betting buttons: ready or start, settings, show the
// chosen first card, fold, pass, call, the sliding raise menu with its five raises, leave
// and the host's kick of the seat last pressed. XiPeEffect: the table's sounds, fixed clips
// and a random voice per bet action.

#include <optional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"

namespace velmora {

class GameXiPe;
class SceneObject;

enum class TypeBtnReady { Ready = 0, SkipReady = 1, StartGame = 2 };  // not used

class XiPeButton : public Component {
 public:
  static constexpr float kMenuSlide = 340;

  Handle<GameXiPe> gameXiPe;
  Handle<SceneObject> BtnReady, BtnTo, BtnSetting, BtnNhuongTo, BtnTheo, BtnUpBo, BtnShow;
  bool isActiveBtnTo = false;
  bool isActiveBtnTheo = false;
  Handle<SceneObject> ToBlackBG, MainMenuTo;
  bool isOpenMenuTo = false;
  Vec3 originalpos;

  void HideAllButton();
  void TurnPlayGame(bool isFirstTurn, bool isTo, bool isTheo);
  void ActiveBtnTo(bool value);
  void ActiveBtnTheo(bool value) { isActiveBtnTheo = value; }
  void ClickBtnReady();
  void ClickBtnUpBo();
  void ClickBtnNhuongTo();
  void ClickBtnTheo();
  void ClickBtnTo();
  void ClickBtnToBinhThuong();
  void ClickBtnToX2();
  void ClickBtnTo1_4();
  void ClickBtnTo1_2();
  void ClickBtnToTatCa();
  void onSelectCardShow();
  void ClickBtnLeaveRoom();
  void LeaveRoom();
  void ClickBtn_Kick();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  [[nodiscard]] Routine RememberMenuPosition();
  void SendTo(int typeTo);
};

class XiPeEffect : public Component {
 public:
  using Clip = std::optional<ClipAsset>;
  using Clips = std::vector<ClipAsset>;

  Clip audioJoinRoom, audioLeaveRoom, audioDealCard, auidoNewGame, audioLose, audioWin, audioCreatecoin;
  Clips listAudioUpBo, listAudioNhuongTo, listAudioTheo, listAudioTo, listAudioTox2, listAudioTo1_4, listAudioTo1_2,
      listAudioToTatCa, listAudioToToiBen;

  void AudioJoinRoom() { Play(audioJoinRoom); }
  void AudioLeaveRoom() { Play(audioLeaveRoom); }
  void AudioDealCard() { Play(audioDealCard); }
  void AudioNewGame() { Play(auidoNewGame); }
  void AudioWin() { Play(audioWin); }
  void AudioLose() { Play(audioLose); }
  void CreateCoin() { Play(audioCreatecoin); }
  // A random voice of the action's list; nothing for another code or an empty list.
  void AudioTo(int typeTo);
  void AudioChoiToiBen() { PlayRandom(listAudioToToiBen); }

 private:
  static void Play(const Clip& clip);
  static void PlayRandom(const Clips& clips);
};

}  // namespace velmora

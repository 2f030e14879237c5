#pragma once
// SoundManager: the persistent sound service. Short effects play on a few sources picked
// by index, repeated clips on one loop source, music on one music source; a background
// rotation keeps music going when nothing loops.
//
// Two switches decide, read at different moments: effects and PlayMusic read the
// preferences "EnableSound" / "EnableMusic" at every call, while the background rotation
// follows `onMusic` as it was read when the service was created. So a screen that turns
// the preferences off silences effects at once, and the rotation only from the next start.

#include <optional>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class SoundManager : public Component {
 public:
  using Clip = std::optional<ClipAsset>;

  // Set by the scene builder before the service wakes.
  std::vector<Handle<SoundSource>> shortSources;
  Handle<SoundSource> loopSources;
  Handle<SoundSource> musicSource;

  static inline Handle<SoundManager> instance;

  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  bool onMusic = true;
  bool onSound = true;
  bool onVibrate = true;

  Clip audioMusic;
  Clip audioClick;
  Clip audioMoveChess;
  Clip audioChieu;
  Clip audioAn;
  Clip audioSelectChess;
  Clip audioJoinRoom;
  Clip audioGuest;
  Clip audioLeaveRoom;
  Clip audioStartGame;
  Clip audioEndGame;
  Clip audioNewGame;
  Clip audioWin;
  Clip audioLose;
  std::vector<ClipAsset> audioMusicBackgrounds;
  Clip audioTimeOut;
  Clip audioAlarmTime;

  // The live service; without one, a detached service with the default switches and no
  // sources, on which every play does nothing. It is reset at every such call.
  static SoundManager& Instance();

  bool OnSound() const { return onSound; }
  bool OnMusic() const { return onMusic; }
  bool OnVibrate() const { return onVibrate; }
  // Each stores the switch and writes it (1 or 0) to its preference; turning music off
  // also stops the music source.
  void OnSound(bool value);
  void OnMusic(bool value);
  void OnVibrate(bool value);

  void PlaySingle(const Clip& clip, int sourceId);
  void PlayinSource(int sourceID);
  void StopSingle(int sourceId);
  void PlayerLoop(const Clip& clip, int times);
  void PlayRandom(const std::vector<ClipAsset>& clips);
  void PlayMusic(const Clip& clip);
  void StopMusic();
  void SaveFile() {}

  void PlayClick() { PlaySingle(audioClick, 0); }
  void BtnClick() { PlaySingle(audioClick, 0); }
  void PlayAudioClickBtn() { PlaySingle(audioClick, 0); }
  void GuestJoinRoom() { PlaySingle(audioGuest, 1); }
  void PlayAudioJoinRoom() { PlaySingle(audioJoinRoom, 1); }
  void PlayAudioLeaveRoom() { PlaySingle(audioLeaveRoom, 1); }
  void MoveChess() { PlaySingle(audioMoveChess, 1); }
  void EatChess() { PlaySingle(audioAn, 1); }
  void PlayAudioStartGame() { PlaySingle(audioStartGame, 1); }
  void PlayAudioEndGame() { PlaySingle(audioEndGame, 1); }
  void TimeAlarm() { PlaySingle(audioAlarmTime, 1); }
  void Chieu() { PlaySingle(audioChieu, 2); }
  void Win() { PlaySingle(audioWin, 2); }
  void Lose() { PlaySingle(audioLose, 2); }

  // The clip operations without arguments, for buttons.
  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  static bool SoundEnabled();
  static bool MusicEnabled();
  SoundSource* ShortSource(int index) const;
  Routine LoopRoutine(ClipAsset clip, int times);
};

}  // namespace velmora

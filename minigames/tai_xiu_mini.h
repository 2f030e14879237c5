#pragma once
// TaiXiuMini: the lobby Tài Xỉu panel, held by the UI hub (HudMessage::TaiXiuPanel). Only
// what the hub's countdown drives is here so far: the round time it stores and the
// per-second call that shows the time and plays the panel's tick. The panel's betting
// and its own screens join it with the mini-games.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class SceneObject;

class TaiXiuMini : public Component {
 public:
  // The round time from the server's "TaiXiuTimeTable"; nothing in the panel reads it.
  int TXTime = 0;

  Handle<Label> LBTime;  // the time shown
  Handle<SceneObject> AlphaTai;  // the two side highlights
  Handle<SceneObject> AlphaXiu;
  Handle<Label> LBDatTai;  // bettors per side, plain decimal
  Handle<Label> LBDatXiu;
  Handle<Label> LBTienTai;  // side totals, money format
  Handle<Label> LBTienXiu;

  // Shows `_Time` and plays the tick: the highlights' opacity and scale tracks and the
  // time label's scale and colour tracks restart from their beginnings; while the panel is
  // shown, each side's bettors rise by 2..9 and its total by 2,000..499,999, counted up
  // over 0.5 s. Negative times are shown as they are.
  void ServerCallBackTiming(int _Time);

 private:
  int shownDatTai_ = 0;
  int shownDatXiu_ = 0;
  int64_t shownTienTai_ = 0;
  int64_t shownTienXiu_ = 0;
};

}  // namespace velmora

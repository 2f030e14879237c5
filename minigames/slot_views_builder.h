#pragma once
// The slot screen's views, built under the slot panel (each hidden until it is shown) on
// a canvas of their own, beside the kit's RVUtil. Buttons and toggles call their view.
//
//   SlotViews            Canvas, RVUtil
//     Message            UISGMessage: Dialog, Title, Info, ButtonOk, ButtonCancel, ButtonExit
//     Splash             UISGSplash: Dialog, Title, Info, Info2
//     Shop               UISGShop: Dialog, Pack0..Pack5 (toggles, each with LabelGold,
//                        LabelBonus, LabelTotal, LabelPrice), ButtonBuy, ButtonClose
//     Option             UISGOption: Dialog, MusicToggle, SoundToggle, ButtonMenu,
//                        ButtonContinue (also closes)
//     PayTable           UISGPayTable: Dialog, Symbols/Content, Lines/Content, ButtonPrev,
//                        ButtonNext, ButtonBack
//     DoubleGame         UIDoubleGame and its StateAnimation: Dialog, Title, CardDeck,
//                        CardCenter, Card0..Card4, ButtonRed, ButtonBlack, ButtonClover,
//                        ButtonHeart, ButtonSpade, ButtonDiamond, ButtonTake,
//                        DoubleBackground, QuadBackground, DoubleText, QuadText
//     History            ShowHistory: Content, ButtonClose
//
// Row templates: the pay table's symbol row ("Symbol" image, "Text2".."Text5"), its line
// row ("Left" and "Right", each "ID" and "Row0".."Row<rows-1>" with "Image0".."Image4"),
// and the history row ("ID", "Lines", "Bet", "Win", "Result", "Time").

#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"

namespace velmora {

class SceneObject;
class ShowHistory;

namespace RV {
class RVUtil;
class UISGMessage;
class UISGSplash;
class UISGShop;
class UISGOption;
class UISGPayTable;
class UIDoubleGame;

// The slot screens are laid out on a stage of this many canvas units; their canvases scale
// it down to fit the phone's screen whole (SlotLayoutScale: the smaller of the two ratios
// of screen to stage, at most 1).
inline constexpr float kSlotStageWidth = 1200;
inline constexpr float kSlotStageHeight = 960;
float SlotLayoutScale();
// The views' dialog boxes: dark under their light texts.
inline constexpr Color kSlotDialogColour{0.1f, 0.12f, 0.2f, 0.96f};
}  // namespace RV

struct SlotViews {
  Handle<RV::RVUtil> util;
  Handle<RV::UISGMessage> message;
  Handle<RV::UISGSplash> splash;
  Handle<RV::UISGShop> shop;
  Handle<RV::UISGOption> option;
  Handle<RV::UISGPayTable> payTable;
  Handle<RV::UIDoubleGame> doubleGame;
  Handle<ShowHistory> history;  // the screen's TableHistory
};

// `rowCount`: rows of the machine's reels, for the pay table's line cells.
SlotViews BuildSlotViews(SceneObject& panel, int rowCount = 3);

}  // namespace velmora

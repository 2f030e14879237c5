#pragma once
// UIDoubleGame: the double-up card game. The player stakes the last win on the colour of
// the next card (x 2) or its suit (x 4), at most `SelectCountMax` times; a wrong guess
// loses the stake. The screen learns the change of gold when the game ends.

#include <array>
#include <vector>

#include "minigames/slot_dialog.h"
#include "platform/runtime/handle.h"

namespace velmora {
class StateAnimation;
namespace canvas {
class Image;
class Text;
class Button;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

class UICard;

class UIDoubleGame : public SlotDialog {
 public:
  static inline Handle<UIDoubleGame> instance;

  Handle<canvas::Text> Title;
  Handle<UICard> CardDeck;
  Handle<UICard> CardCenter;
  std::array<Handle<UICard>, 5> CardsRight;  // the last cards revealed, oldest first
  std::vector<Handle<canvas::Button>> Buttons;
  Handle<canvas::Image> DoubleBackground;
  Handle<canvas::Image> QuadBackground;
  Handle<canvas::Text> DoubleText;
  Handle<canvas::Text> QuadText;
  // States "Show", "Move", "Normal", "Hide"; the ends of "Move" and "Hide" call
  // CardMoveAnimationEnd and Hide.
  Handle<StateAnimation> animator;
  int SelectCountMax = 5;
  int SelectCount = 0;
  float CoinStart = 0;
  float CoinWins = 0;
  std::vector<int> Deck;
  int CardIndexInDeck = 0;
  bool InShowResult = false;
  bool InputEnabled = true;

  // False (logged) when the scene has no double game.
  static bool Show(float coin);
  void _Show(float coin);
  void OnButtonDouble(int value);  // 0 red, 1 black
  void OnButtonQuad(int value);    // a CardType
  void OnButtonTake();
  void CardMoveAnimationEnd();
  void Hide();
  void Shuffle();
  void InputEnable(bool b);
  void UpdateText();
  void ShowResult(bool success, float multiply);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  int NextCard();
  void PlayAnimation(const char* state);
  void HideAnimation();
  void End(float delta);

  bool ended_ = false;  // the end was reported
};

}  // namespace velmora::RV

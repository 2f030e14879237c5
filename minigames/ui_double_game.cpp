/*
 * Runs a double-or-quadruple guessing game from a shuffled deck. _Show resets the stake and deals;
 * a colour or suit button compares its value with the centre card and passes the outcome to
 * ShowResult. A right guess with guesses left plays "Move", whose end calls CardMoveAnimationEnd
 * to bring in the next card and reopen input. A loss, the last right guess or taking goes through
 * End, which reports the net change to the host, and the "Hide" animation then closes the view.
 */
#include "minigames/ui_double_game.h"

#include <numeric>

#include "minigames/rv_format.h"
#include "minigames/slot_view_host.h"
#include "minigames/ui_card.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/easing.h"
#include "platform/tween/state_animation.h"

namespace velmora::RV {

namespace {

constexpr double kResultShowSeconds = 1.5;

void SetText(const Handle<canvas::Text>& label, const std::string& text) {
  if (canvas::Text* t = label.Get()) t->SetContent(text);
}

}  // namespace

void UIDoubleGame::OnWake() {
  instance = Handle<UIDoubleGame>(this);
  Object().SetActive(false);
}

bool UIDoubleGame::Show(float coin) {
  UIDoubleGame* view = LiveView(instance, "UIDoubleGame");
  if (view == nullptr) return false;
  view->_Show(coin);
  return true;
}

void UIDoubleGame::_Show(float coin) {
  // A hide still pending from the previous game would otherwise close this one.
  CancelCall("HideAnimation");
  ShowDialog(false);  // its animation states show it
  CoinStart = CoinWins = coin;
  SelectCount = 0;
  InShowResult = false;
  ended_ = false;
  Shuffle();
  for (const Handle<UICard>& card : CardsRight) {
    // Drawn before the handle is checked, so an unset card still uses up its place in the deck.
    int next = NextCard();
    if (UICard* c = card.Get()) c->SetSymbolNumber(next);
  }
  int center = NextCard();
  if (UICard* c = CardCenter.Get()) c->SetSymbolNumber(center);
  int deck = NextCard();
  if (UICard* c = CardDeck.Get()) c->SetSymbolNumber(deck);
  if (UICard* c = CardDeck.Get()) c->SetSide(false);
  if (UICard* c = CardCenter.Get()) c->SetSide(false);
  UpdateText();
  PlayAnimation("Show");
  InputEnable(true);
}

void UIDoubleGame::Shuffle() {
  Deck.resize(52);
  std::iota(Deck.begin(), Deck.end(), 0);
  // Swaps only reorder the deck, so each index from 0 to 51 stays in it exactly once.
  for (int i = 51; i > 0; --i) std::swap(Deck[static_cast<size_t>(i)], Deck[static_cast<size_t>(Random::Range(0, i + 1))]);
  CardIndexInDeck = 0;
}

int UIDoubleGame::NextCard() {
  // A game of more guesses than the deck holds deals from a fresh deck.
  if (CardIndexInDeck < 0 || static_cast<size_t>(CardIndexInDeck) >= Deck.size()) Shuffle();
  return Deck[static_cast<size_t>(CardIndexInDeck++)];
}

void UIDoubleGame::InputEnable(bool b) {
  InputEnabled = b;
  for (const Handle<canvas::Button>& button : Buttons) {
    if (canvas::Button* bt = button.Get()) bt->SetInteractable(b);
  }
}

void UIDoubleGame::OnFrame() {
  if (!InputEnabled) return;
  // Brightness swings between 0.5 and 0.75 while input is open; both backgrounds share the value
  // and so pulse together.
  float v = 0.5f + 0.25f * PingPong(2.0f * static_cast<float>(Time::GameTime()));
  Color grey{v, v, v, 1};
  if (canvas::Image* bg = DoubleBackground.Get()) bg->SetColor(grey);
  if (canvas::Image* bg = QuadBackground.Get()) bg->SetColor(grey);
}

void UIDoubleGame::UpdateText() {
  SetText(Title, "Win <color=yellow>" + GroupedNumber(CoinWins, 1) + "</color> Credits");
  if (SelectCount == SelectCountMax) {
    SetText(DoubleText, "");
    SetText(QuadText, "");
    return;
  }
  SetText(DoubleText, "Double to \n<color=yellow>" + GroupedNumber(2.0 * CoinWins, 1) + "</color> credits");
  SetText(QuadText, "Quadruple to \n<color=yellow>" + GroupedNumber(4.0 * CoinWins, 1) + "</color> credits");
}

void UIDoubleGame::OnButtonDouble(int value) {
  ClickSound();
  UICard* center = CardCenter.Get();
  if (center == nullptr) return;
  bool red = UICard::isRedColor(center->Symbol);
  // Value 0 bets on red, so a black card with value 1 compares false with false and wins.
  ShowResult(red == (value == 0), 2);
}

void UIDoubleGame::OnButtonQuad(int value) {
  ClickSound();
  UICard* center = CardCenter.Get();
  if (center == nullptr) return;
  ShowResult(static_cast<int>(center->Symbol) == value, 4);
}

void UIDoubleGame::ShowResult(bool success, float multiply) {
  // Covers calls that do not come through a disabled button: a guess counts neither while a result
  // is showing nor after the end was reported.
  if (InShowResult || ended_) return;
  if (success) {
    if (SlotViewHost* host = SlotViewHost::Current()) host->SoundPlay(3);
  }
  InShowResult = true;
  InputEnable(false);
  SelectCount += 1;
  if (UICard* center = CardCenter.Get(); center != nullptr && !center->InFlipping) center->Flip();
  if (success) {
    CoinWins *= multiply;
    // On this path InShowResult stays set and input stays off until CardMoveAnimationEnd resets
    // both.
    if (SelectCount < SelectCountMax) {
      UpdateText();
      PlayAnimation("Move");
      return;
    }
    // Reports the net gain, not the total: a stake of 10 doubled five times is 320, so 310 is
    // sent.
    End(CoinWins - CoinStart);
  } else {
    CoinWins = 0;
    End(-CoinStart);
  }
  UpdateText();
  CallLater("HideAnimation", kResultShowSeconds);
}

void UIDoubleGame::End(float delta) {
  // The screen hears of the game's end once per game, whatever is pressed after it.
  ended_ = true;
  if (SlotViewHost* host = SlotViewHost::Current()) host->OnDoubleGameEnd(delta);
}

void UIDoubleGame::CardMoveAnimationEnd() {
  PlayAnimation("Normal");
  // Each card copies the next one in the array, in ascending order, so no value is overwritten
  // before it is read; the oldest drops out. The centre card then fills the last place, the deck
  // card the centre, and a new draw the deck.
  for (size_t k = 0; k + 1 < CardsRight.size(); ++k) {
    UICard* to = CardsRight[k].Get();
    UICard* from = CardsRight[k + 1].Get();
    if (to != nullptr && from != nullptr) to->SetSymbolNumber(from->GetIndexof52());
  }
  UICard* center = CardCenter.Get();
  UICard* deck = CardDeck.Get();
  if (UICard* last = CardsRight.back().Get(); last != nullptr && center != nullptr) {
    last->SetSymbolNumber(center->GetIndexof52());
  }
  if (center != nullptr && deck != nullptr) center->SetSymbolNumber(deck->GetIndexof52());
  int next = NextCard();
  if (deck != nullptr) deck->SetSymbolNumber(next);
  if (deck != nullptr) deck->SetSide(false);
  // Turned face down before input returns, or the next card to guess would be visible.
  if (center != nullptr) center->SetSide(false);
  InputEnable(true);
  InShowResult = false;
}

void UIDoubleGame::OnButtonTake() {
  ClickSound();
  if (ended_) return;
  End(CoinWins - CoinStart);
  InputEnable(false);
  PlayAnimation("Hide");
}

void UIDoubleGame::HideAnimation() { PlayAnimation("Hide"); }

void UIDoubleGame::Hide() {
  CancelCall("HideAnimation");
  HideDialog();
}

void UIDoubleGame::PlayAnimation(const char* state) {
  if (StateAnimation* a = animator.Get()) a->Play(state);
}

const MethodTable* UIDoubleGame::Methods() const {
  // ShowResult schedules "HideAnimation" by name, so the string registered here must match the one
  // used there.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnButtonDouble", &UIDoubleGame::OnButtonDouble)
                                       .Add("OnButtonQuad", &UIDoubleGame::OnButtonQuad)
                                       .Add("OnButtonTake", &UIDoubleGame::OnButtonTake)
                                       .Add("CardMoveAnimationEnd", &UIDoubleGame::CardMoveAnimationEnd)
                                       .Add("HideAnimation", &UIDoubleGame::HideAnimation)
                                       .Add("Hide", &UIDoubleGame::Hide);
  return &table;
}

}  // namespace velmora::RV

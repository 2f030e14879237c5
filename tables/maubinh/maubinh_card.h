#pragma once
// CardMauBinh: a card of the own arrangement board (13 slots: 0..4 chi 1 on the bottom
// row, 5..9 chi 2 above, 10..12 chi 3 on top) or of another seat's revealed board. A board
// card is dragged and dropped within half a card of another slot's home: the two slots
// exchange their cards' data (the card objects never change slots), the pictures follow
// 0.4 s later and the chi marks refresh. A card let go anywhere else, or while the board
// is locked, returns to its slot.

#include <optional>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/vec.h"
#include "session/card.h"

namespace velmora {

class GameMauBinh;
class Sprite;

inline constexpr Vec2 kBoardCardSize{100, 150};
inline constexpr Vec2 kRevealedCardSize{55, 80};
inline constexpr double kSwapSeconds = 0.4;

class CardMauBinh : public Card {
 public:
  int indexCard = 0;
  Vec2 posCard{};
  Handle<Sprite> ImgCard;
  Vec2 sizeCard = kBoardCardSize;
  float timeMove = 0.2f;
  std::optional<ClipAsset> audioMoveCard;
  Handle<GameMauBinh> gameMauBinh;

  // The home of slot `index` on a board of cards of `size`.
  static Vec2 HomeOf(int index, Vec2 size);
  void SetPosCard() { posCard = HomeOf(indexCard, sizeCard); }
  // Jumps to its home.
  void SetPosition();
  // Shows its picture, or the back when it has none.
  void SetSpriteCard();
  void ShowBack();
  void SetTint(bool grey);
  void SetDepth(int depth);
  // Slides to its home, or to (x, y), in `timeMove` (local).
  void MoveCard();
  void MoveCard(Vec2 position, double seconds);
  // Copies id, number, suite and picture of a deck card.
  void CopyFrom(const Card& card);

  // Pointer press (true) and release (false) of the drag.
  void OnPress(bool pressed);
  [[nodiscard]] Routine SearchCard(int index, Vec2 position);

 protected:
  void OnWake() override;

 private:
  bool pressed_ = false;
};

}  // namespace velmora

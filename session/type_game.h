#pragma once
// TypeGame: the game kinds of the protocol's "GameKind".

namespace velmora {

class TypeGame {
 public:
  TypeGame() = delete;

  static constexpr int CoTuong = 1;  // no table here
  static constexpr int CoUp = 2;     // no table here
  static constexpr int TLMN = 3;
  static constexpr int PHOM = 4;
  static constexpr int MAU_BINH = 5;
  static constexpr int XI_TO = 6;  // played on the XiPe table
  static constexpr int TAI_XIU = 7;
  static constexpr int CATTE = 8;
  static constexpr int CAO = 9;
  static constexpr int XIZACH = 10;
  static constexpr int CHAN = 11;  // no table here
  static constexpr int XIPE = 12;
};

}  // namespace velmora

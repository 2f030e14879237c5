#pragma once
// LeaderboardManager: the home screen's leaderboard panel. It shows one ranking at a time:
// the richest players, the most lucky-wheel use, or the most fish shot of a chosen fish
// type, each for today, this week or this month. The kind and period values are the
// request's URL segments. A reply replaces the rows whenever it comes; one with an error
// or no rows changes nothing.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class Grid;
class Label;
class ListLeaderBoard;
class OpacityTrack;
class SceneObject;
class TextureView;

class LeaderboardManager : public Component {
 public:
  // Kinds.
  static inline const std::string TopXu = "TopXu";
  static inline const std::string TopVQMM = "TopQuaySo";
  static inline const std::string TopBanCaNhieuNhat = "TopBanCaNhieuNhat";
  // Periods.
  static inline const std::string HomNay = "HomNay";
  static inline const std::string TuanNay = "TuanNay";
  static inline const std::string ThangNay = "ThangNay";
  static constexpr float kRowSpacing = 65;
  static constexpr float kSortSlide = 370;

  // The two halves of the sort view, each with a fade (an opacity track).
  Handle<SceneObject> MovingPanel;
  Handle<OpacityTrack> SelectPanel;
  Handle<SceneObject> BtnFishSelect;
  Handle<SceneObject> PanelSelectFish;
  // Holds the period chooser at "SelectMethod" and its label at "SelectMethod/Label".
  Handle<SceneObject> SelectGO;
  Handle<Label> onChangeLabel;  // the chooser's current choice
  std::optional<TemplateAsset> rowTemplate;  // labels "Ten", "Achieve", "XepHang"; a touch area
  Handle<Grid> LoadPlace;
  Handle<Label> LabelChangeToSort;  // the board's title
  bool isPanelshowed = false;
  bool isFirstLook = true;
  std::string Method1 = TopXu;   // kind
  std::string Method2 = HomNay;  // period
  // The fish type chosen last in this run.
  static inline int fishType = 0;

  // The first load; later openings keep the rows shown.
  void LoadAsDefault();
  void onClickM1();
  void onClickM2();
  void onClickM3();
  void onChangeSelect();
  void onClickSort();
  void onShowSelectPanel();
  void onCloseLeaderboard();
  void onChonLoaiCa();
  void AddrowLeaderBoard(const std::string& kind, const std::vector<ListLeaderBoard>& rows);

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  void ChooseKind(const std::string& kind, bool period, bool fish);
  void Request(const std::string& kind, const std::string& period, const std::string& fish);
};

class LeaderBoardArrowInfo : public Component {
 public:
  int fishID = 0;
  Handle<TextureView> Fishpic;
  std::string url;  // the picture's address; the panel does not load it

  void onClickThis();

  const MethodTable* Methods() const override;
};

}  // namespace velmora

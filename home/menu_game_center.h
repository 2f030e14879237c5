#pragma once
// MenuGameCenter: the game carousel's centring. It sits on the scroll view's content, whose
// children are the game items; when a drag ends it springs the content so that the item
// nearest the middle of the view sits in the middle, and asks the home screen to show
// that game's rules. A fast drag over the item already centred moves one item on.

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/vec.h"
#include "platform/widgets/scroll_view.h"

namespace velmora {

class SceneObject;

class MenuGameCenter : public Component {
 public:
  float springStrength = 8;
  // Called when the spring movement that centres an item ends.
  std::function<void()> onFinished;
  // Called with the newly centred item (null: none) after each centring.
  std::function<void(SceneObject*)> onCenter;

  // Drag distance beyond which a drag over the centred item moves one item on; 0 switches
  // the rule off. Never negative.
  float nextPageThreshold() const { return nextPageThreshold_; }
  void SetNextPageThreshold(float threshold);

  SceneObject* centeredObject() const { return mCenteredObject.Get(); }
  ScrollView* scrollView() const { return mScrollView.Get(); }

  // Chooses the item to centre and centres it.
  void Recenter();
  // Centres `item` on `panelCenter` (world); null: nothing is centred.
  void CenterOn(SceneObject* item, Vec3 panelCenter);
  // Centres `item` on the middle of the scroll view's clip.
  void CenterOn(SceneObject* item);
  // The scroll view's drag-finished notification.
  void OnDragFinished();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  bool FindScrollView();
  Vec3 PanelCenter() const;
  // The content's travel that the scroll view's momentum would still carry it.
  Vec2 ProjectedTravel() const;
  // The drag of the touch that just ended, in this object's frame.
  Vec2 DragOfEndedTouch() const;

  float nextPageThreshold_ = 0;
  Handle<ScrollView> mScrollView;
  Handle<SceneObject> mCenteredObject;
  // Where the content stood before the current touch dragged it, and whether the recentre
  // runs for a touch that just ended.
  Vec3 dragOrigin_;
  bool touchEnded_ = false;
};

}  // namespace velmora

#pragma once
// Table: lays its object's children out in rows by child order, like a grid whose cells
// take the size of what they hold: a column is as wide as its widest child, a row as high
// as its highest (a child's size being the bounds of the widgets below it). Every cell
// has `padding` on each side. The first cell's top-left corner is at the object's origin;
// rows go down. `columns` children make a row (0: all in one row).

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace velmora {

class Table : public Component {
 public:
  int columns() const { return columns_; }
  void SetColumns(int n) { columns_ = n < 0 ? 0 : n; }
  Vec2 padding() const { return padding_; }
  void SetPadding(Vec2 p) { padding_ = p; }
  bool hide_inactive() const { return hide_inactive_; }
  void SetHideInactive(bool hide) { hide_inactive_ = hide; }

  void Reposition();
  void RepositionNextFrame() { pending_ = true; }
  bool reposition_pending() const { return pending_; }

 protected:
  void OnStart() override { Reposition(); }
  void OnFrame() override;

 private:
  int columns_ = 0;
  Vec2 padding_;
  bool hide_inactive_ = true;
  bool pending_ = false;
};

}  // namespace velmora

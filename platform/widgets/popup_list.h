#pragma once
// PopupList: a drop-down choice. A click on its object's TouchArea (added on wake when
// missing) opens the list, another closes it. The open list is a root object named
// "<object name> List" with a panel above every screen (depth kListPanelDepth): a
// backdrop that closes the list on a press anywhere else, and one child "Item <i>" per
// item (a label and a touch area) below the popup, item 0 first. Clicking an item selects
// it and closes the list. The value is the selected item's text; its label (the object's
// own, else the first in its children) shows it.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"

namespace velmora {

class Label;
class SceneObject;

class PopupList : public Component, public PointerHandler {
 public:
  static constexpr int kListPanelDepth = 1000;

  // Removes the items (the value stays); closes an open list.
  void Clear();
  void AddItem(std::string item);
  const std::vector<std::string>& items() const { return items_; }

  const std::string& value() const { return value_; }
  // Calls the change targets (with the text) and handler when the value changes.
  void SetValue(std::string value);
  // The index of the value among the items; -1 when it is none of them.
  int selected_index() const;
  // Selects an item and closes the list; false when out of range.
  bool Select(size_t index);

  CallTargets& change_targets() { return change_targets_; }
  void SetOnChange(std::function<void(const std::string&)> handler) { on_change_ = std::move(handler); }

  Label* label() const { return label_.Get(); }
  void SetLabel(Label* label);
  // The height of one item row; 0: the popup's own height.
  float item_height() const { return item_height_; }
  void SetItemHeight(float h) { item_height_ = h; }

  bool IsOpen() const { return static_cast<bool>(list_); }
  void Open();
  void Close();
  // The open list's root; null when closed.
  SceneObject* list() const { return list_.Get(); }

  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;

 protected:
  void OnWake() override;
  void OnDisabled() override { Close(); }

 private:
  void Show();

  std::vector<std::string> items_;
  std::string value_;
  float item_height_ = 0;
  CallTargets change_targets_;
  std::function<void(const std::string&)> on_change_;
  Handle<Label> label_;
  Handle<SceneObject> list_;
};

}  // namespace velmora

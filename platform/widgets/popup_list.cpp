/*
 * Builds the open list as a separate root object with a backdrop and one row per item, and turns
 * presses on them into a close or a selection. Backdrop and rows hold handles to the popup and
 * check them before use. A row click runs Select, which closes the list before SetValue stores the
 * text, updates the label and notifies the change targets, then the handler. Rows carry fixed
 * indexes into items_, so the list has to be closed before the items change.
 */
#include "platform/widgets/popup_list.h"

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

// Far larger than any screen: the backdrop catches every press around the list.
constexpr float kBackdropSize = 100000;

class PopupBackdrop : public Component, public PointerHandler {
 public:
  explicit PopupBackdrop(PopupList* owner) : owner_(owner) {}
  bool OnPointerDown(PointerEvent&) override {
    if (PopupList* p = owner_.Get()) p->Close();
    return true;
  }

 private:
  Handle<PopupList> owner_;
};

class PopupItem : public Component, public PointerHandler {
 public:
  PopupItem(PopupList* owner, size_t index) : owner_(owner), index_(index) {}
  // Takes the press without acting on it; the selection waits for the click.
  bool OnPointerDown(PointerEvent&) override { return true; }
  bool OnPointerClick(PointerEvent&) override {
    if (PopupList* p = owner_.Get()) p->Select(index_);
    return true;
  }

 private:
  Handle<PopupList> owner_;
  size_t index_;
};

}  // namespace

void PopupList::OnWake() {
  Object().GetOrAddComponent<TouchArea>();
  // The label on this object, else the first one below it.
  if (!label_) label_ = Handle<Label>(Object().GetComponentInChildren<Label>(true));
  Show();
}

void PopupList::SetLabel(Label* label) {
  label_ = Handle<Label>(label);
  Show();
}

void PopupList::Show() {
  if (Label* l = label_.Get()) l->SetText(value_);
}

void PopupList::Clear() {
  Close();
  items_.clear();
}

void PopupList::AddItem(std::string item) {
  Close();  // an open list would no longer match the items
  items_.push_back(std::move(item));
}

void PopupList::SetValue(std::string value) {
  if (value == value_) return;
  value_ = std::move(value);
  Show();
  // Checked after the targets have run: the handler is skipped if their calls left this handle
  // empty.
  Handle<PopupList> self(this);
  change_targets_.Fire(value_);
  if (on_change_ && self) {
    // The copy keeps the callable alive while it runs, even if it replaces itself through
    // SetOnChange.
    auto handler = on_change_;
    handler(value_);
  }
}

// Compares text, not the clicked row, so with duplicate items the first match is returned.
int PopupList::selected_index() const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == value_) return static_cast<int>(i);
  }
  return -1;
}

bool PopupList::Select(size_t index) {
  if (index >= items_.size()) return false;
  Close();
  // SetValue takes its own copy of the text, so a target or handler may clear the items.
  SetValue(items_[index]);
  return true;
}

void PopupList::Open() {
  if (IsOpen() || !IsActiveAndEnabled()) return;
  Runtime& rt = GetRuntime();
  const TouchArea* area = GetComponent<TouchArea>();
  Rect at = area != nullptr ? area->WorldRect() : Rect{};
  float row = item_height_ > 0 ? item_height_ : at.height;
  const Label* own = label_.Get();

  SceneObject* root = rt.CreateObject(Object().Name() + " List");
  // The root sits at the lower left corner of the touch area, so negative local y in the rows runs
  // downward from the popup.
  root->SetPosition({at.x, at.y, 0});
  root->AddComponent<Panel>()->SetDepth(kListPanelDepth);
  SceneObject* backdrop = rt.CreateObject("Backdrop", root);
  auto* backdrop_area = backdrop->AddComponent<TouchArea>();
  backdrop_area->SetSize(kBackdropSize, kBackdropSize);
  backdrop->AddComponent<PopupBackdrop>(this);
  for (size_t i = 0; i < items_.size(); ++i) {
    SceneObject* item = rt.CreateObject("Item " + std::to_string(i), root);
    // Centres the row: with a width of 240 and a row of 50, item 1 sits at x 120, y -75.
    item->SetLocalPosition({at.width / 2, -row * (static_cast<float>(i) + 0.5f), 0});
    auto* label = item->AddComponent<Label>();
    label->SetSize(static_cast<int>(std::lround(at.width)), static_cast<int>(std::lround(row)));
    label->SetDepth(1);
    label->SetText(items_[i]);
    if (own != nullptr) {
      label->SetFont(own->font());
      label->SetFontSize(own->font_size());
    }
    item->AddComponent<TouchArea>();
    item->AddComponent<PopupItem>(this, i);
  }
  list_ = Handle<SceneObject>(root);
}

void PopupList::Close() {
  // The handle is emptied before Destroy, so IsOpen() is false at once and a nested Close finds
  // nothing to destroy.
  SceneObject* root = list_.Get();
  list_.Reset();
  if (root != nullptr) root->GetRuntime().Destroy(root);
}

bool PopupList::OnPointerDown(PointerEvent&) { return true; }

bool PopupList::OnPointerClick(PointerEvent&) {
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
  return true;
}

}  // namespace velmora

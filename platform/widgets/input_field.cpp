/*
 * Keeps an edited string and mirrors it on a label: the setters, typing and focus changes all end
 * in Show, which pushes ShownText to the label. Focus and Unfocus go through UiInput, and focused_
 * itself is written only in OnFocusChanged, which also reports the finished edit. Submitting runs
 * its own handlers first and then drops the focus, so the finished handlers come after them.
 */
#include "platform/widgets/input_field.h"

#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/codec/utf8_text.h"

namespace velmora {

void InputField::OnWake() {
  Object().GetOrAddComponent<TouchArea>();
  // The label on this object, else the first one below it.
  if (!label_) label_ = Handle<Label>(Object().GetComponentInChildren<Label>(true));
  Show();
}

void InputField::OnDisabled() {
  // Going away with its screen is no finished edit: the screen is gone, nobody to tell.
  quiet_ = IsDestroying() || Object().IsDestroying();
  Unfocus();
  // Reset at once, so a field that is later enabled again reports its next edit.
  quiet_ = false;
}

void InputField::SetText(std::string text) {
  // Made valid before the cut, so the limit counts code points of the text that is kept.
  text = ValidUtf8(text);
  if (char_limit_ > 0) text = Utf8Substring(text, 0, static_cast<size_t>(char_limit_));
  text_ = std::move(text);
  Show();
}

void InputField::SetDefaultText(std::string text) {
  default_text_ = std::move(text);
  Show();
}

void InputField::SetCharLimit(int limit) {
  char_limit_ = limit < 0 ? 0 : limit;
  if (char_limit_ > 0) text_ = Utf8Substring(text_, 0, static_cast<size_t>(char_limit_));
  Show();
}

void InputField::SetPassword(bool on) {
  password_ = on;
  Show();
}

void InputField::SetLabel(Label* label) {
  label_ = Handle<Label>(label);
  Show();
}

std::string InputField::ShownText() const {
  if (text_.empty() && !focused_) return default_text_;
  if (!password_) return text_;
  // One star for each code point, not byte: "Mậu" shows three.
  return std::string(Utf8Length(text_), '*');
}

void InputField::Show() {
  Label* l = label_.Get();
  if (l == nullptr) return;
  // What the user typed is shown as typed; only the default text may carry mark-up.
  l->SetMarkupEnabled(text_.empty() && !focused_);
  l->SetText(ShownText());
}

bool InputField::IsFocused() const { return focused_; }

void InputField::Focus() {
  if (!IsActiveAndEnabled()) return;
  UiInput::Current().Focus(this);
}

void InputField::Unfocus() {
  if (!focused_) return;
  // The focus is cleared only if this field holds it, so another field's focus is not taken away.
  // Otherwise the field ends its own editing directly.
  if (UiInput* input = UiInput::Existing(); input != nullptr && input->Focused() == this) {
    input->Focus(nullptr);  // calls OnFocusChanged(false)
  } else {
    OnFocusChanged(false);
  }
}

void InputField::OnFocusChanged(bool focused) {
  // A repeated call with the same state stops here, so one end of editing is reported once.
  if (focused_ == focused) return;
  focused_ = focused;
  Show();
  if (focused || quiet_) return;
  finished_targets_.Fire(text_);
  if (on_finished_) {
    // The copy keeps the function alive if the handler replaces on_finished_ while it runs.
    auto handler = on_finished_;
    handler(text_);
  }
}

void InputField::OnTextTyped(const std::string& typed) {
  if (!focused_) return;
  for (std::string_view piece : SplitCodePoints(typed)) {
    // Backspace and newline are handled before the control character test, which would drop them.
    if (piece == "\b") {
      DropLastCodePoint(text_);
      continue;
    }
    if (piece == "\n" || piece == "\r") {
      Show();
      OnSubmit();
      return;
    }
    unsigned char first = static_cast<unsigned char>(piece[0]);
    if (piece.size() == 1 && (first < 0x20 || first == 0x7F || first >= 0x80)) continue;  // controls, bad bytes
    if (content_ == InputContent::Digits && !(piece.size() == 1 && first >= '0' && first <= '9')) continue;
    // Skips the character instead of leaving the loop: with limit 2, "ab\bcd" still takes the
    // backspace and then the "c", giving "ac".
    if (char_limit_ > 0 && Utf8Length(text_) >= static_cast<size_t>(char_limit_)) continue;
    text_.append(piece);
  }
  Show();
}

void InputField::OnSubmit() {
  // The handle tells after the handlers have run whether this field still exists. The text is
  // copied too, so a handler that calls SetText does not change what the next one receives.
  Handle<InputField> self(this);
  std::string text = text_;
  submit_targets_.Fire(text);
  if (on_submit_) {
    auto handler = on_submit_;
    handler(text);
  }
  if (self) Unfocus();
}

bool InputField::OnPointerDown(PointerEvent&) { return true; }

bool InputField::OnPointerClick(PointerEvent&) {
  Focus();
  return true;
}

}  // namespace velmora

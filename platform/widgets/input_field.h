#pragma once
// InputField: a one-line text entry. A click on its object's TouchArea (added on wake when
// missing) focuses it; UiInput::Type then types into it ("\b" deletes the last character,
// a newline submits, other control characters are dropped) up to the character limit.
// Submit calls the submit targets and handler with the text, then ends the editing; the
// editing also ends when the focus goes (a press elsewhere). Either way the
// finished-editing targets and handler are called with the text.
//
// It shows itself on a label (its object's own, else the first in its children): the
// text, dots for a password, or the default text while it is empty and not focused.

#include <functional>
#include <string>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/ui_input.h"

namespace velmora {

class Label;

enum class InputContent { Any, Digits };

class InputField : public Component, public PointerHandler, public KeyTarget {
 public:
  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit; no events).
  void SetText(std::string text);
  const std::string& default_text() const { return default_text_; }
  void SetDefaultText(std::string text);
  // In characters (code points); 0: no limit.
  int char_limit() const { return char_limit_; }
  void SetCharLimit(int limit);
  InputContent content() const { return content_; }
  void SetContent(InputContent content) { content_ = content; }
  bool password() const { return password_; }
  void SetPassword(bool on);
  Label* label() const { return label_.Get(); }
  void SetLabel(Label* label);
  // What the label shows now.
  std::string ShownText() const;

  bool IsFocused() const;
  void Focus();
  void Unfocus();

  using TextHandler = std::function<void(const std::string&)>;
  CallTargets& submit_targets() { return submit_targets_; }
  void SetOnSubmit(TextHandler handler) { on_submit_ = std::move(handler); }
  CallTargets& finished_targets() { return finished_targets_; }
  void SetOnFinished(TextHandler handler) { on_finished_ = std::move(handler); }

  // Pointer and keys.
  bool OnPointerDown(PointerEvent& e) override;
  bool OnPointerClick(PointerEvent& e) override;
  void OnTextTyped(const std::string& text) override;
  void OnSubmit() override;
  void OnFocusChanged(bool focused) override;

 protected:
  void OnWake() override;
  void OnDisabled() override;

 private:
  void Show();

  std::string text_;
  std::string default_text_;
  int char_limit_ = 0;
  InputContent content_ = InputContent::Any;
  bool password_ = false;
  bool focused_ = false;
  bool quiet_ = false;
  Handle<Label> label_;
  CallTargets submit_targets_;
  CallTargets finished_targets_;
  TextHandler on_submit_;
  TextHandler on_finished_;
};

}  // namespace velmora

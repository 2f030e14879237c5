#pragma once
// A small driver for UI tests: acts on objects by path ("Login/Panel/Ok", from a root,
// inactive objects too) through the one input path, UiInput, and reads what the screen
// shows. A path that names nothing fails the test.

#include <string>
#include <string_view>

namespace velmora {
class Runtime;
class SceneObject;
}  // namespace velmora

namespace velmora::testing {

class UiDriver {
 public:
  explicit UiDriver(Runtime& runtime) : runtime_(runtime) {}

  // The object at the path, inactive ones included; null (and a test failure) when none.
  SceneObject* Find(std::string_view path) const;
  // Clicks the middle of the object's touch area; false when it cannot be clicked
  // (inactive, disabled, no touch area, covered by another target).
  bool Click(std::string_view path);
  // Clicks the input field at the path to focus it and types the text; false when no
  // input field took the focus.
  bool Type(std::string_view path, const std::string& text);
  // The label's text at the path, with its mark-up, and without it.
  std::string LabelText(std::string_view path) const;
  std::string PlainLabelText(std::string_view path) const;
  bool IsActive(std::string_view path) const;

 private:
  Runtime& runtime_;
};

}  // namespace velmora::testing

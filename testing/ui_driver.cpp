/*
 * Resolves a path to a scene object and then acts on it through UiInput or reads its label. Each
 * action and query starts with Find, which records the test failure for a missing object, so the
 * callers just return false or an empty string. A missing component is reported by the method that
 * needs it.
 */
#include "testing/ui_driver.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input.h"

namespace velmora::testing {

SceneObject* UiDriver::Find(std::string_view path) const {
  // "/Login/Form/Ok" and "Login/Form/Ok" are the same path: root "Login", then "Form/Ok" below it.
  if (path.starts_with('/')) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view root_name = path.substr(0, slash);
  for (SceneObject* root : runtime_.Roots()) {
    // Roots may share a name, so a root that is being destroyed or lacks the rest of the path does
    // not end the search.
    if (root->Name() != root_name || root->IsDestroying()) continue;
    SceneObject* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    if (found != nullptr) return found;
  }
  ADD_FAILURE() << "no object at '" << path << "'";
  return nullptr;
}

bool UiDriver::Click(std::string_view path) {
  SceneObject* o = Find(path);
  return o != nullptr && UiInput::Current().ClickObject(o);
}

bool UiDriver::Type(std::string_view path, const std::string& text) {
  SceneObject* o = Find(path);
  if (o == nullptr) return false;
  auto* field = o->GetComponent<InputField>();
  if (field == nullptr) {
    ADD_FAILURE() << "no input field at '" << path << "'";
    return false;
  }
  UiInput& input = UiInput::Current();
  // A field that already has the focus is not clicked again.
  if (!field->IsFocused()) input.ClickObject(o);
  // The click may not have reached the field, and the text goes in through the shared input, so
  // the focus is checked before typing.
  if (input.Focused() != field) return false;
  input.Type(text);
  return true;
}

std::string UiDriver::LabelText(std::string_view path) const {
  SceneObject* o = Find(path);
  if (o == nullptr) return "";
  const Label* label = o->GetComponent<Label>();
  if (label == nullptr) {
    ADD_FAILURE() << "no label at '" << path << "'";
    return "";
  }
  return label->text();
}

std::string UiDriver::PlainLabelText(std::string_view path) const {
  SceneObject* o = Find(path);
  if (o == nullptr) return "";
  const Label* label = o->GetComponent<Label>();
  if (label == nullptr) {
    ADD_FAILURE() << "no label at '" << path << "'";
    return "";
  }
  return label->PlainText();
}

bool UiDriver::IsActive(std::string_view path) const {
  SceneObject* o = Find(path);
  return o != nullptr && o->ActiveInHierarchy();
}

}  // namespace velmora::testing

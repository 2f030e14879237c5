#pragma once
// Calls by name. A component class that offers methods by name builds one table:
//
//   const MethodTable* Methods() const override {
//     static const MethodTable table = MethodTable(Component::Methods())
//         .Add("OnOk", &Popup::OnOk)
//         .Add("ShowCount", &Popup::ShowCount);   // void ShowCount(int)
//     return &table;
//   }
//
// A method takes no argument or one of the MethodArg kinds. A method without a parameter
// accepts any argument and ignores it; a method with a parameter called with an argument
// of another kind is not run and the mismatch is logged.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/runtime/handle.h"

namespace velmora {

class Component;
class SceneObject;

using MethodArg = std::variant<std::monostate, int, double, bool, std::string, Handle<SceneObject>,
                               Handle<Component>>;

std::string_view MethodArgKind(const MethodArg& arg);

class MethodTable {
 public:
  // Returns false (and logs) when the argument does not fit the method.
  using Invoker = std::function<bool(Component&, const MethodArg&)>;

  explicit MethodTable(const MethodTable* base = nullptr) : base_(base) {}

  template <class T>
  MethodTable& Add(std::string name, void (T::*method)()) {
    return Put(std::move(name), [method](Component& c, const MethodArg&) {
      (static_cast<T&>(c).*method)();
      return true;
    });
  }
  template <class T, class A>
  MethodTable& Add(std::string name, void (T::*method)(A)) {
    std::string label = name;
    return Put(std::move(name), [method, label](Component& c, const MethodArg& arg) {
      using Plain = std::remove_cvref_t<A>;
      if constexpr (std::is_same_v<Plain, SceneObject*>) {
        auto* h = std::get_if<Handle<SceneObject>>(&arg);
        if (h == nullptr) return Mismatch(label, "object", arg);
        (static_cast<T&>(c).*method)(h->Get());
      } else if constexpr (std::is_same_v<Plain, Component*>) {
        auto* h = std::get_if<Handle<Component>>(&arg);
        if (h == nullptr) return Mismatch(label, "component", arg);
        (static_cast<T&>(c).*method)(h->Get());
      } else if constexpr (std::is_same_v<Plain, float> || std::is_same_v<Plain, double>) {
        if (auto* d = std::get_if<double>(&arg)) {
          (static_cast<T&>(c).*method)(static_cast<Plain>(*d));
        } else if (auto* i = std::get_if<int>(&arg)) {
          (static_cast<T&>(c).*method)(static_cast<Plain>(*i));
        } else {
          return Mismatch(label, "number", arg);
        }
      } else {
        auto* v = std::get_if<Plain>(&arg);
        if (v == nullptr) return Mismatch(label, KindOf<Plain>(), arg);
        (static_cast<T&>(c).*method)(*v);
      }
      return true;
    });
  }

  // The invoker for `name` in this table or its bases; null when none has it.
  const Invoker* Find(std::string_view name) const;

 private:
  MethodTable& Put(std::string name, Invoker invoker) {
    methods_[std::move(name)] = std::move(invoker);
    return *this;
  }
  template <class P>
  static constexpr const char* KindOf() {
    if constexpr (std::is_same_v<P, int>) return "int";
    if constexpr (std::is_same_v<P, bool>) return "bool";
    if constexpr (std::is_same_v<P, std::string>) return "text";
    return "value";
  }
  static bool Mismatch(const std::string& name, std::string_view expected, const MethodArg& got);

  const MethodTable* base_;
  std::unordered_map<std::string, Invoker> methods_;
};

}  // namespace velmora

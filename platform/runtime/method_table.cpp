#include "platform/runtime/method_table.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace velmora {

std::string_view MethodArgKind(const MethodArg& arg) {
  switch (arg.index()) {
    case 0: return "none";
    case 1: return "int";
    case 2: return "number";
    case 3: return "bool";
    case 4: return "text";
    case 5: return "object";
    case 6: return "component";
  }
  return "none";
}

const MethodTable::Invoker* MethodTable::Find(std::string_view name) const {
  for (const MethodTable* t = this; t != nullptr; t = t->base_) {
    auto it = t->methods_.find(std::string(name));
    if (it != t->methods_.end()) return &it->second;
  }
  return nullptr;
}

bool MethodTable::Mismatch(const std::string& name, std::string_view expected, const MethodArg& got) {
  Log::Error(fmt::format("call by name: {} takes {}, was given {}", name, expected, MethodArgKind(got)));
  return false;
}

}  // namespace velmora

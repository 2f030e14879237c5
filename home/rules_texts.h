#pragma once
// The rules panel's texts, one per carousel item name. Each rule item begins with an
// orange bold plus sign in the label mark-up.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The mark that begins every rule item.
inline constexpr std::string_view kRuleItemMark = "[FFB400][b]+[/b][-] ";

// The rules of the game whose carousel item has this name; none for the games without a
// text (the label then keeps what it shows). Xì Dách's text is empty.
std::optional<std::string> RulesText(std::string_view itemName);

}  // namespace velmora

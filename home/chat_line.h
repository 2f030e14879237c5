#pragma once
// The lobby chat's line format: "Chat-" + id + "-" + name + "-" + text, as anyone may
// publish it on the topic. Readers split at "-": the first three dashes end the tag, the
// id and the name, and the text keeps the rest (its own dashes included), so a name with
// "-" in it splits there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The four parts of a received line (valid UTF-8 from any bytes); none for fewer than four.
std::optional<std::vector<std::string>> SplitChatLine(std::string_view payload);
// The line as the chat shows it: name " : " text, each without mark-up; the player's own
// lines (part 1 is `own_id`) in green.
std::string ShownChatLine(const std::vector<std::string>& parts, const std::string& own_id);

}  // namespace velmora

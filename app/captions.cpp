/*
 * Reads the tab-separated caption table and answers lookups by name and language. Load fetches the
 * file and logs what went wrong, Parse builds the rows and works on text alone, and For picks the
 * caption with its fallbacks. ScreenCaptions wraps a shared table into the function the renderer
 * calls.
 */
#include "app/captions.h"

#include "platform/runtime/log.h"
#include "platform/runtime/small_file.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

constexpr size_t kMaxBytes = 256 * 1024;

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  // The loop ends only after a field with no tab behind it, so a trailing tab still yields a last
  // empty field: "a<TAB>" gives "a" and "".
  for (size_t at = 0;;) {
    const size_t end = line.find('\t', at);
    const std::string_view raw = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::string field;
    for (size_t i = 0; i < raw.size(); ++i) {
      // Only a backslash followed by "n" is translated, and the "n" is then skipped; a backslash
      // before another character, or at the end, stays as it is.
      const bool line_break = raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n';
      field += line_break ? '\n' : raw[i];
      i += line_break ? 1 : 0;
    }
    fields.push_back(std::move(field));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return fields;
}

}  // namespace

CaptionTable CaptionTable::Load(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadSmallFile(file, kMaxBytes);
  if (!text) {
    Log::Warning("captions: " + file.string() + " cannot be read: pictures without a file show no words");
    return {};
  }
  std::vector<std::string> problems;
  CaptionTable table = Parse(*text, &problems);
  for (const std::string& problem : problems) Log::Warning("captions: " + file.string() + ": " + problem);
  return table;
}

CaptionTable CaptionTable::Parse(std::string_view text, std::vector<std::string>* problems) {
  CaptionTable table;
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Files with CRLF line ends would otherwise keep a "\r" in the last caption.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = Fields(line);
    // Short rows are padded to four fields so the indexing below stays in range; fields after the
    // fourth are ignored.
    fields.resize(std::max<size_t>(fields.size(), 4));
    auto problem = [&](const std::string& what) {
      if (problems != nullptr) problems->push_back("line " + std::to_string(number) + ": " + what);
    };
    if (fields[0].empty() || fields[1].empty()) {
      problem("a row needs a name and a Vietnamese caption");
      continue;
    }
    // emplace does not overwrite, so the first row of a name stays and the later one is reported.
    if (!table.rows_.emplace(fields[0], Row{fields[1], fields[2], fields[3]}).second) {
      problem(fields[0] + " is given twice");
    }
  }
  return table;
}

std::string CaptionTable::For(const std::string& name, const std::string& language) const {
  const auto it = rows_.find(name);
  if (it == rows_.end()) return {};
  const Row& row = it->second;
  // English is settled first because Khmer falls back to it: a row with only Vietnamese gives that
  // text in all three languages.
  const std::string& english = row.english.empty() ? row.vietnamese : row.english;
  if (language == HudMessage::KHL) return row.khmer.empty() ? english : row.khmer;
  if (language == HudMessage::ENL) return english;
  return row.vietnamese;
}

CaptionLookup ScreenCaptions(std::shared_ptr<const CaptionTable> table) {
  // The lambda shares ownership of the table and reads the language at each call, so a language
  // change shows without a new lookup.
  return [table = std::move(table)](const std::string& name) { return table->For(name, HudMessage::Language); };
}

}  // namespace velmora

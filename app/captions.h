#pragma once
// The captions of the screens' pictures: what a button or a picture says while no picture
// file exists. They live in one table below the asset folder (captions.tsv), keyed by
// sprite or object name, one row a name:
//
//   name <TAB> Vietnamese <TAB> English <TAB> Khmer
//
// "#" starts a comment line; "\n" in a caption is a line break. A missing English caption
// is the Vietnamese one; a missing Khmer caption the English one. The renderer draws them
// through ScreenCaptions, in the hub's current language.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/frame_renderer.h"

namespace velmora {

inline constexpr const char* kCaptionFile = "captions.tsv";

class CaptionTable {
 public:
  // The table of a file; empty (logged) when the file is missing or unreadable.
  static CaptionTable Load(const std::filesystem::path& file);
  // Rows that do not read (no name, no Vietnamese caption, a name given twice) are left
  // out, each with a line in `problems`.
  static CaptionTable Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

  // The caption of a name in a language ("Vietnam", "English", "Khmer"; any other reads as
  // Vietnamese); "" for a name the table does not hold.
  std::string For(const std::string& name, const std::string& language) const;
  size_t size() const { return rows_.size(); }

 private:
  struct Row {
    std::string vietnamese, english, khmer;
  };
  std::unordered_map<std::string, Row> rows_;
};

// The renderer's lookup: the table, in the language the hub shows now.
CaptionLookup ScreenCaptions(std::shared_ptr<const CaptionTable> table);

}  // namespace velmora

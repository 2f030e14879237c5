#pragma once
// FontLibrary: the TrueType fonts the renderer draws with and the widgets measure with
// (it is a TextMeasure). A label's font name picks a family: names containing "khmer"
// (any case) prefer the Khmer face; every other name the main face. A glyph the chosen
// face lacks is drawn with the other one, so mixed Vietnamese and Khmer text shows.
// Faces are opened per pixel size and style on first use and kept; widths are cached.
// Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/text_measure.h"

typedef struct _TTF_Font TTF_Font;

namespace velmora {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;   // empty: the regular face, emboldened
  std::filesystem::path khmer;  // empty: none
  std::filesystem::path khmer_bold;
};

// The Debian fonts (fonts-noto-core, else fonts-dejavu), first found in `search_dirs`
// (empty: the system's font folders). None when no regular face is found.
std::optional<FontFiles> FindSystemFonts(const std::vector<std::filesystem::path>& search_dirs = {});

class FontLibrary : public TextMeasure {
 public:
  // Null when SDL_ttf cannot start or the regular face does not open.
  static std::shared_ptr<FontLibrary> Open(const FontFiles& files);
  ~FontLibrary() override;

  Vec2 Measure(std::string_view line, const std::string& font, int size, bool bold) const override;

  // A line cut into pieces drawn with one face each, in order (a Khmer word inside
  // Vietnamese text gets the Khmer face), with each piece's width.
  struct Piece {
    TTF_Font* face = nullptr;
    std::string text;
    int width = 0;
  };
  std::vector<Piece> Pieces(std::string_view line, const std::string& font, int size, bool bold) const;
  // The line height of the font name's face.
  int LineHeight(const std::string& font, int size, bool bold) const;
  static bool IsKhmerName(std::string_view font);

 private:
  FontLibrary() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class Runtime;

// Opens the system's fonts and installs them as the runtime's TextMeasure, so labels fit
// their touch areas to the text as drawn. Null (logged) when no font is found; labels then
// keep their estimate.
std::shared_ptr<FontLibrary> InstallSystemFonts(Runtime& runtime);

}  // namespace velmora

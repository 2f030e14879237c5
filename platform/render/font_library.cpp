/*
 * Finds font files, opens them through SDL_ttf and measures lines that may mix Khmer with other
 * scripts. FindSystemFonts picks the files, Open probes them, and InstallSystemFonts joins the two
 * and registers the result as the runtime's TextMeasure. Pieces splits a line into runs of one
 * face each, and Measure adds up their widths. Faces and widths are cached in Impl, so const calls
 * also change state.
 */
#include "platform/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "platform/codec/utf8_text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {

namespace {

// The values must stay 0 and 1, because Pieces gets the other family as 1 - family.
constexpr int kMainFamily = 0;
constexpr int kKhmerFamily = 1;
// Widths kept before the cache starts again (labels change text every frame at a table).
constexpr size_t kWidthCacheLimit = 8192;

// The Unicode blocks Khmer and Khmer Symbols.
bool IsKhmerScript(char32_t cp) { return (cp >= 0x1780 && cp <= 0x17FF) || (cp >= 0x19E0 && cp <= 0x19FF); }

// Looks directly inside every directory before walking any tree, so a direct hit in a later
// directory beats a nested one in an earlier. The error_code overloads let a missing directory be
// passed over without an exception. An empty path means not found.
std::filesystem::path FindFile(const std::vector<std::filesystem::path>& dirs, const char* name) {
  std::error_code ec;
  for (const auto& dir : dirs) {
    if (std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
  }
  for (const auto& dir : dirs) {
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == name) return it->path();
    }
    ec.clear();
  }
  return {};
}

}  // namespace

// Only the regular face is required; the other paths may stay empty. Bold is sought in the same
// family as the regular, so a missing Noto bold is not replaced by DejaVu's.
std::optional<FontFiles> FindSystemFonts(const std::vector<std::filesystem::path>& search_dirs) {
  std::vector<std::filesystem::path> dirs = search_dirs;
  // The narrow directories come first, so a usual install is found without walking the whole font
  // tree.
  if (dirs.empty()) dirs = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts"};
  FontFiles files;
  files.regular = FindFile(dirs, "NotoSans-Regular.ttf");
  if (!files.regular.empty()) {
    files.bold = FindFile(dirs, "NotoSans-Bold.ttf");
  } else {
    files.regular = FindFile(dirs, "DejaVuSans.ttf");
    files.bold = FindFile(dirs, "DejaVuSans-Bold.ttf");
  }
  if (files.regular.empty()) return std::nullopt;
  files.khmer = FindFile(dirs, "NotoSansKhmer-Regular.ttf");
  if (!files.khmer.empty()) files.khmer_bold = FindFile(dirs, "NotoSansKhmer-Bold.ttf");
  return files;
}

struct FontLibrary::Impl {
  FontFiles files;
  mutable std::map<std::tuple<int, int, bool>, TTF_Font*> faces;
  // Keyed by the bytes of the face pointer followed by the text, since the same text has another
  // width in another face.
  mutable std::unordered_map<std::string, int> widths;

  ~Impl() {
    for (auto& [key, face] : faces) {
      if (face != nullptr) TTF_CloseFont(face);
    }
    TTF_Quit();
  }

  bool HasKhmer() const { return !files.khmer.empty(); }

  // Never null: a face that does not open falls back to the main regular one, which
  // opened when the library did.
  TTF_Font* Face(int family, int size, bool bold) const {
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 600 and 512.
    size = std::clamp(size, 1, 512);
    auto key = std::make_tuple(family, size, bold);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    const std::filesystem::path& regular = family == kKhmerFamily ? files.khmer : files.regular;
    const std::filesystem::path& bold_file = family == kKhmerFamily ? files.khmer_bold : files.bold;
    const bool own_bold = bold && !bold_file.empty();
    // At 72 dpi one point is one pixel, so size is in pixels.
    TTF_Font* face = TTF_OpenFontDPI((own_bold ? bold_file : regular).c_str(), size, 72, 72);
    if (face != nullptr) {
      // Without a bold file of its own, the family's regular face is opened and SDL_ttf thickens
      // it.
      if (bold && !own_bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
      // Names the script for text shaping, which Khmer needs to place its vowel signs and stacked
      // consonants.
      if (family == kKhmerFamily) TTF_SetFontScriptName(face, "Khmr");
      TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    } else if (family != kMainFamily || bold) {
      Log::Warning(std::string("fonts: cannot open ") + (own_bold ? bold_file : regular).string() + ": " + TTF_GetError());
      // Goes one level deep at most, because the plain main face does not meet the condition
      // above.
      face = Face(kMainFamily, size, false);
    }
    faces[key] = face;
    return face;
  }

  int Width(TTF_Font* face, const std::string& text) const {
    if (text.empty()) return 0;
    std::string key(reinterpret_cast<const char*>(&face), sizeof face);
    key += text;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    int w = 0, h = 0;
    // A text that cannot be measured counts as width 0, and that result is cached too.
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) w = 0;
    if (widths.size() >= kWidthCacheLimit) widths.clear();
    widths.emplace(std::move(key), w);
    return w;
  }
};

std::shared_ptr<FontLibrary> FontLibrary::Open(const FontFiles& files) {
  // Must succeed before an Impl exists, because Impl's destructor calls TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Warning(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
    return nullptr;
  }
  std::shared_ptr<FontLibrary> library(new FontLibrary());
  library->impl_ = std::make_unique<Impl>();
  library->impl_->files = files;
  TTF_Font* probe = TTF_OpenFontDPI(files.regular.c_str(), 20, 72, 72);
  if (probe == nullptr) {
    Log::Warning("fonts: cannot open " + files.regular.string() + ": " + TTF_GetError());
    return nullptr;  // the impl's destructor balances TTF_Init
  }
  TTF_CloseFont(probe);
  if (!files.khmer.empty()) {
    if (TTF_Font* khmer = TTF_OpenFontDPI(files.khmer.c_str(), 20, 72, 72)) {
      TTF_CloseFont(khmer);
    } else {
      Log::Warning("fonts: cannot open " + files.khmer.string() + "; Khmer text falls back to the main face");
      // With the path cleared HasKhmer is false, so later calls behave as if no Khmer font had
      // been found.
      library->impl_->files.khmer.clear();
      library->impl_->files.khmer_bold.clear();
    }
  }
  return library;
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::IsKhmerName(std::string_view font) {
  std::string lower(font);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII names can be as plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("khmer") != std::string::npos;
}

// Khmer characters go to the Khmer face; others go to the family the font name prefers, or to the
// other one if only that has the glyph. With a main font that has the Latin glyphs, "Hi", a Khmer
// letter and "!" give three pieces. Without a Khmer face the whole line is one piece, and an empty
// line gives none.
std::vector<FontLibrary::Piece> FontLibrary::Pieces(std::string_view line, const std::string& font, int size,
                                                    bool bold) const {
  const Impl& impl = *impl_;
  const int preferred = impl.HasKhmer() && IsKhmerName(font) ? kKhmerFamily : kMainFamily;
  std::vector<Piece> pieces;
  int current = -1;
  for (const CodePointPiece& cp : DecodeCodePoints(line)) {
    int family = current;
    // A combining mark stays in the run of the character before it, since a mark split off into
    // another face could not be placed on its base. At the start of a line there is no run yet, so
    // a mark is treated like any character.
    if (current < 0 || !IsCombiningMark(cp.value)) {
      if (impl.HasKhmer() && IsKhmerScript(cp.value)) {
        family = kKhmerFamily;
      } else {
        family = preferred;
        if (impl.HasKhmer() && !TTF_GlyphIsProvided32(impl.Face(family, size, bold), cp.value)) {
          const int other = 1 - family;
          // If neither face has the glyph, the preferred family stays.
          if (TTF_GlyphIsProvided32(impl.Face(other, size, bold), cp.value)) family = other;
        }
      }
    }
    if (family != current || pieces.empty()) {
      pieces.push_back(Piece{impl.Face(family, size, bold), {}, 0});
      current = family;
    }
    pieces.back().text.append(cp.bytes);
  }
  // Measured once the runs are complete, because kerning and shaping make a run's width differ
  // from the sum of its characters.
  for (Piece& piece : pieces) piece.width = impl.Width(piece.face, piece.text);
  return pieces;
}

// Depends on the font name, size and weight but not on the text, so lines keep the same height
// whether or not they contain Khmer.
int FontLibrary::LineHeight(const std::string& font, int size, bool bold) const {
  const int family = impl_->HasKhmer() && IsKhmerName(font) ? kKhmerFamily : kMainFamily;
  return TTF_FontLineSkip(impl_->Face(family, size, bold));
}

// An empty line has width 0 but still a full line's height.
Vec2 FontLibrary::Measure(std::string_view line, const std::string& font, int size, bool bold) const {
  int width = 0;
  for (const Piece& piece : Pieces(line, font, size, bold)) width += piece.width;
  return {static_cast<float>(width), static_cast<float>(LineHeight(font, size, bold))};
}

// Returns null, leaving the runtime's TextMeasure service as it was, when no font is found or the
// library does not open. Otherwise the runtime and the caller get the same library.
std::shared_ptr<FontLibrary> InstallSystemFonts(Runtime& runtime) {
  std::optional<FontFiles> files = FindSystemFonts();
  if (!files) {
    Log::Warning("fonts: no Noto Sans or DejaVu Sans found; text is measured by estimate and not drawn");
    return nullptr;
  }
  std::shared_ptr<FontLibrary> library = FontLibrary::Open(*files);
  if (!library) return nullptr;
  Log::Info("fonts: " + files->regular.string() +
            (files->khmer.empty() ? std::string(", no Khmer face") : ", Khmer " + files->khmer.string()));
  runtime.SetService<TextMeasure>(library);
  return library;
}

}  // namespace velmora

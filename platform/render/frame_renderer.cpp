/*
 * Draws the runtime's scene tree onto an SDL surface, repainting only what changed where it can.
 * Each frame, Collect walks the tree into a sorted item list, and FrameDraw::Draw turns the items
 * into paint operations through a painter that records instead of touching pixels.
 * FrameRenderer::Draw then compares this recording with the last frame's and replays it over the
 * areas that differ. Rendered text, card pictures and converted textures live in State between
 * frames, stamped with the frame number that last used them, so the counter has to advance before
 * drawing and trimming has to come after it. ViewFit supplies the mapping between world units (y
 * up) and target pixels (y down).
 */
#include "platform/render/frame_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/immediate_gui.h"
#include "platform/canvas/text.h"
#include "platform/render/card_art.h"
#include "platform/render/font_library.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_wrap.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"

namespace velmora {

namespace {

constexpr Rgba kMargin{0, 0, 0, 255};
constexpr Rgba kBackground{24, 30, 40, 255};
// Rendered text and textures not drawn for this many frames are let go.
constexpr int64_t kCacheFrames = 120;
// A soft limit: past it TrimCache removes only stale entries, so a scene that really uses more
// than 512 surfaces keeps them all.
constexpr size_t kCacheSoftLimit = 512;

// A target coordinate, kept far from int overflow (and NaN from odd transforms at bay).
int Px(float v) {
  // The test is negated so that NaN, for which every comparison is false, also lands here; lround
  // would have no defined result for it.
  if (!(v > -1e6f)) return -1000000;
  if (!(v < 1e6f)) return 1000000;
  return static_cast<int>(std::lround(v));
}

// Maps 0..1 to 0..255, rounding to nearest: 0.45 gives 115. Values above 1 are capped before the
// cast, which would otherwise wrap, and negative values and NaN give 0.
uint8_t Channel(float v) { return v > 0 ? static_cast<uint8_t>(std::lround(std::min(v, 1.f) * 255)) : 0; }
Rgba ToRgba(Color c, float alpha) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)}; }

// The largest a caption is drawn, in world units.
constexpr int kCaptionSize = 24;

// A muted colour of its own for each placeholder name, so neighbours tell apart.
Rgba PlaceholderHue(const std::string& name) {
  // The hash gives the same name the same hue throughout a run, but std::hash may differ between
  // standard libraries, so the colours must not be stored or compared across builds.
  const uint32_t h = static_cast<uint32_t>(std::hash<std::string>{}(name));
  const float hue = static_cast<float>(h % 360) / 60.f;
  // This is an HSV to RGB conversion with value 0.45 and saturation 0.55. The strongest channel is
  // c + m = 0.45 (115 of 255) and the weakest is m = 0.2025 (52), so each hue stays dark enough
  // for white text.
  const float c = 0.45f * 0.55f, x = c * (1 - std::abs(std::fmod(hue, 2.f) - 1)), m = 0.45f - c;
  float r = 0, g = 0, b = 0;
  // The hue lies in 0 to just under 6, one unit per sixth of the colour wheel. A hash remainder of
  // 90 gives 1.5, so case 1 with x at half of c: a yellowish green.
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {Channel(r + m), Channel(g + m), Channel(b + m), 255};
}

// Collect picks the kind by dynamic_cast, and FrameDraw::Draw relies on it for a static_cast, so a
// kind must be set only on a component of the matching type.
enum class ItemKind { Sprite, Label, Texture, CanvasImage, CanvasText };

// Drawn by key (as hit-testing orders: panel depth step plus widget depth; a canvas's layer
// depth), ties in tree order.
struct Item {
  int key = 0;
  ItemKind kind = ItemKind::Sprite;
  const Component* component = nullptr;
  // Moves a canvas subtree so its screen's centre lands on the view's centre (a canvas
  // laid out for another screen size than the view's).
  Vec2 shift;
};

// The surface is null when it could not be made. The entry is cached all the same, so the failed
// work is not repeated each frame.
struct CachedSurface {
  SDL_Surface* surface = nullptr;
  int64_t used = 0;
  bool opaque = false;  // every pixel: drawn untinted, it is copied
};

// Drops what has not been drawn for a while, once the cache has grown.
template <typename Key>
void TrimCache(std::unordered_map<Key, CachedSurface>& cache, int64_t frame) {
  // Nothing is dropped while the cache is small, however old its entries are. Beyond the limit an
  // entry goes after more than 120 unused frames: at frame 1000 one last used at 879 is freed and
  // one used at 880 stays.
  if (cache.size() <= kCacheSoftLimit) return;
  std::erase_if(cache, [&](auto& entry) {
    if (frame - entry.second.used <= kCacheFrames) return false;
    SDL_FreeSurface(entry.second.surface);
    return true;
  });
}

}  // namespace

// Finds the largest font size at which the caption wraps into the box, by trying sizes downwards
// one pixel at a time. Each try measures and wraps afresh, since the line breaks depend on the
// size. The search stops at 8 pixels whether or not the text fits, and then fit.fits tells the
// caller which it was.
CaptionFit FitCaption(const FontLibrary& fonts, const std::string& caption, int width, int height, int largest) {
  constexpr int kSmallest = 8;
  CaptionFit fit;
  fit.margin = std::clamp(std::min(width, height) / 10, 1, 6);
  const int inner_width = width - 2 * fit.margin, inner_height = height - 2 * fit.margin;
  std::vector<std::vector<TextRun>> given;
  // The bound is <= so that an empty caption still yields one empty line and a trailing newline
  // yields an empty last line. Each entry therefore holds exactly one run, which the word check
  // below relies on when it calls front().
  for (size_t at = 0; at <= caption.size();) {
    const size_t end = std::min(caption.find('\n', at), caption.size());
    given.push_back({TextRun{caption.substr(at, end - at), Color::White(), false}});
    at = end + 1;
  }
  // The first try is about 11/20 of the inner height, capped by `largest` but never below 8. A 100
  // by 40 box has a margin of 4 and an inner height of 32, so with a largest of 24 the search
  // starts at 17.
  for (fit.size = std::max(kSmallest, std::min(largest, inner_height * 11 / 20));; --fit.size) {
    const int size = fit.size;
    const RunWidth measure = [&](std::string_view text, bool bold) { return fonts.Measure(text, "", size, bold).x; };
    fit.lines.clear();
    float widest = 0;
    for (const std::vector<TextRun>& line : given) {
      for (std::vector<TextRun>& piece : WrapRuns(line, static_cast<float>(inner_width), measure)) {
        float w = 0;
        for (const TextRun& run : piece) w += measure(run.text, run.bold);
        widest = std::max(widest, w);
        fit.lines.push_back(std::move(piece));
      }
    }
    // A size that would break a word inside is too large while a smaller one is left.
    for (const std::vector<TextRun>& line : given) {
      const std::string& text = line.front().text;
      for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        // Whole words are measured from the unwrapped text, because a wrapped piece may hold just
        // part of a word and would look narrow enough. Only spaces separate words here, as
        // newlines were split off above.
        widest = std::max(widest, measure(std::string_view(text).substr(at, end - at), false));
        at = end + 1;
      }
    }
    fit.line_height = fonts.LineHeight("", size, false);
    fit.fits = widest <= static_cast<float>(inner_width) &&
               fit.line_height * static_cast<int>(fit.lines.size()) <= inner_height;
    // The second condition ends the loop: without it a caption too long for the box would count
    // down past zero.
    if (fit.fits || size <= kSmallest) return fit;
  }
}

// Scales the design area evenly to fit inside the target and centres it, leaving margins on one
// axis. A 1280 by 720 design on a 1000 by 1000 target gets min(0.78125, 1.389) = 0.78125, a view
// 562.5 pixels high and an offset_y of 218.75.
ViewFit ViewFit::For(int target_width, int target_height, int design_width, int design_height) {
  ViewFit fit;
  fit.design_width = std::max(1, design_width);
  fit.design_height = std::max(1, design_height);
  fit.scale = std::min(static_cast<float>(target_width) / static_cast<float>(fit.design_width),
                       static_cast<float>(target_height) / static_cast<float>(fit.design_height));
  // Catches an empty or negative target size, and NaN through the negated test, so that
  // TargetToWorld never divides by zero.
  if (!(fit.scale > 0)) fit.scale = 1;
  fit.offset_x = (static_cast<float>(target_width) - static_cast<float>(fit.design_width) * fit.scale) / 2;
  fit.offset_y = (static_cast<float>(target_height) - static_cast<float>(fit.design_height) * fit.scale) / 2;
  return fit;
}

// The inverse of WorldToTarget. The y axis flips around design_height: at scale 1.5 with no offset
// and a 720 high design, target y 1080 is world y 0 and target y 0 is world y 720.
Vec2 ViewFit::TargetToWorld(float target_x, float target_y) const {
  return {(target_x - offset_x) / scale, static_cast<float>(design_height) - (target_y - offset_y) / scale};
}

Vec2 ViewFit::WorldToTarget(Vec2 world) const {
  return {offset_x + world.x * scale, offset_y + (static_cast<float>(design_height) - world.y) * scale};
}

// What outlives a single frame. The surfaces are owned here and freed by hand, so code that erases
// a cache entry must free its surface first, as TrimCache and Trim do.
struct FrameRenderer::State {
  SDL_Surface* scratch = nullptr;
  // Holds plain component pointers, gathered anew by Collect each frame; they are not to be used
  // after the frame that collected them.
  std::vector<Item> items;
  std::unordered_set<const Label*> caret_labels;
  std::unordered_map<std::string, CachedSurface> texts;
  // Card pictures by face and pixel size (see CardKey).
  std::unordered_map<uint64_t, CachedSurface> cards;
  // Keyed by the asset's address. The shared_ptr beside the surface keeps the asset alive, so its
  // address cannot be reused by another texture while the entry exists.
  std::unordered_map<const TextureAsset*, std::pair<std::shared_ptr<const TextureAsset>, CachedSurface>> textures;
  int64_t frame = 0;
  // The last frame drawn, and where: RenderChanges draws what differs from it.
  PaintList drawn;
  PaintList next;
  // Compared by address and never read through, so it does not keep the surface alive. Null makes
  // the next frame a full redraw.
  const SDL_Surface* drawn_on = nullptr;
  int drawn_width = 0;
  int drawn_height = 0;

  // SDL_FreeSurface ignores null, so entries that record a failed render need no check.
  ~State() {
    if (scratch != nullptr) SDL_FreeSurface(scratch);
    for (auto& [key, cached] : texts) SDL_FreeSurface(cached.surface);
    for (auto& [key, cached] : cards) SDL_FreeSurface(cached.surface);
    for (auto& [key, cached] : textures) SDL_FreeSurface(cached.second.surface);
  }

  void Trim() {
    TrimCache(texts, frame);
    TrimCache(cards, frame);
    // Textures have no size limit to pass first: each goes as soon as it has been unused for more
    // than 120 frames. Erasing the entry also lets go of the shared_ptr, which may be what keeps
    // the decoded pixels in memory.
    std::erase_if(textures, [&](auto& entry) {
      if (frame - entry.second.second.used <= kCacheFrames) return false;
      SDL_FreeSurface(entry.second.second.surface);
      return true;
    });
  }
};

namespace {

// Draws one frame's items; lives for one Render call.
class FrameDraw {
 public:
  // Keeps references to the arguments, so all of them but the fit must outlive the object. `fonts`
  // may be null, and the text methods then draw nothing, or a bar in the case of labels.
  FrameDraw(Runtime& runtime, FontLibrary* fonts, const CaptionLookup& captions, FrameRenderer::State& state,
            Painter& painter, ViewFit fit)
      : runtime_(runtime), fonts_(fonts), captions_(captions), state_(state), painter_(painter), fit_(fit) {
    view_ = {static_cast<int>(std::lround(fit.offset_x)), static_cast<int>(std::lround(fit.offset_y)),
             static_cast<int>(std::lround(static_cast<float>(fit.design_width) * fit.scale)),
             static_cast<int>(std::lround(static_cast<float>(fit.design_height) * fit.scale))};
  }

  // Fills state_.items in drawing order and notes which labels need a caret. An inactive object,
  // or one being destroyed, hides its whole subtree, since the walk returns before it reaches the
  // children.
  void Collect() {
    state_.items.clear();
    state_.caret_labels.clear();
    std::function<void(const SceneObject&, const canvas::Canvas*)> visit = [&](const SceneObject& o,
                                                                              const canvas::Canvas* canvas) {
      if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
      // The nearest enabled canvas replaces the one handed down, so a nested canvas brings its own
      // layer depth and shift for everything below it.
      if (const auto* c = o.GetComponent<canvas::Canvas>(); c != nullptr && c->IsActiveAndEnabled()) canvas = c;
      for (const auto& owned : o.Components()) {
        const Component* c = owned.get();
        if (!c->IsActiveAndEnabled()) continue;
        Item item{0, ItemKind::Sprite, c, {}};
        if (canvas != nullptr) {
          const Vec3 centre = canvas->Object().Position();
          // For a 1280 by 720 design and a canvas centred at (400, 300) the shift is (240, 60).
          // Only canvas images and texts apply it; widgets are drawn at their world position.
          item.shift = {static_cast<float>(fit_.design_width) / 2 - centre.x,
                        static_cast<float>(fit_.design_height) / 2 - centre.y};
          item.key = canvas->LayerDepth();
        }
        if (const auto* w = dynamic_cast<const Widget*>(c)) {
          const Panel* panel = o.GetComponentInParent<Panel>();
          // Overwrites a canvas key, if there was one. The panel's depth weighs kPanelDepthStep
          // times as much as the widget's, so a widget at depth 5 in a panel at depth 2 gets 2 *
          // kPanelDepthStep + 5. Without a panel the widget depth stands alone.
          item.key = (panel != nullptr ? panel->depth() * TouchArea::kPanelDepthStep : 0) + w->depth();
          if (dynamic_cast<const Sprite*>(c) != nullptr) {
            item.kind = ItemKind::Sprite;
          } else if (dynamic_cast<const Label*>(c) != nullptr) {
            item.kind = ItemKind::Label;
          } else if (dynamic_cast<const TextureView*>(c) != nullptr) {
            item.kind = ItemKind::Texture;
          } else {
            // Other widgets have no picture of their own, so they add no item.
            continue;
          }
          state_.items.push_back(item);
        } else if (dynamic_cast<const canvas::Image*>(c) != nullptr) {
          item.kind = ItemKind::CanvasImage;
          state_.items.push_back(item);
        } else if (dynamic_cast<const canvas::Text*>(c) != nullptr) {
          item.kind = ItemKind::CanvasText;
          state_.items.push_back(item);
        } else if (const auto* field = dynamic_cast<const InputField*>(c); field != nullptr && field->IsFocused()) {
          // The label is drawn as an item of its own, perhaps earlier in the order than this
          // field, so the caret is only noted here and painted later by DrawLabel.
          if (field->label() != nullptr) state_.caret_labels.insert(field->label());
        }
      }
      // Children come after their parent's components. Together with the stable sort this draws a
      // child over its parent when their keys are equal; a plain sort could swap them from frame
      // to frame.
      for (const SceneObject* child : o.Children()) visit(*child, canvas);
    };
    for (const SceneObject* root : runtime_.Roots()) visit(*root, nullptr);
    std::stable_sort(state_.items.begin(), state_.items.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
  }

  // Needs the items from Collect. Each item sets its own clip before painting and may leave it in
  // place, so new drawing code must not count on the clip it finds.
  void Draw() {
    painter_.SetClip({0, 0, painter_.width(), painter_.height()});
    // The margins around the view, then the view: each pixel is cleared once.
    const int w = painter_.width(), h = painter_.height();
    const int top = std::clamp(view_.y, 0, h), bottom = std::clamp(view_.y + view_.h, top, h);
    painter_.FillRect({0, 0, w, top}, kMargin);
    painter_.FillRect({0, bottom, w, h - bottom}, kMargin);
    painter_.FillRect({0, top, view_.x, bottom - top}, kMargin);
    painter_.FillRect({view_.x + view_.w, top, w - view_.x - view_.w, bottom - top}, kMargin);
    painter_.FillRect(view_, kBackground);
    for (const Item& item : state_.items) {
      switch (item.kind) {
        case ItemKind::Sprite: DrawSprite(*static_cast<const Sprite*>(item.component)); break;
        case ItemKind::Label: DrawLabel(*static_cast<const Label*>(item.component)); break;
        case ItemKind::Texture: DrawTexture(*static_cast<const TextureView*>(item.component)); break;
        case ItemKind::CanvasImage: DrawImage(*static_cast<const canvas::Image*>(item.component), item.shift); break;
        case ItemKind::CanvasText: DrawText(*static_cast<const canvas::Text*>(item.component), item.shift); break;
      }
    }
    DrawImmediateLabels();
  }

 private:
  // World rectangle (y up) to target pixels (y down).
  SDL_Rect ToTarget(Rect r, Vec2 shift = {}) const {
    // The top left corner in pixels comes from the top edge in world units, hence y + height here
    // and plain y for the other corner.
    const Vec2 a = fit_.WorldToTarget({r.x + shift.x, r.y + r.height + shift.y});
    const Vec2 b = fit_.WorldToTarget({r.x + r.width + shift.x, r.y + shift.y});
    // Both corners are rounded and the size is their difference, so neighbours share an edge with
    // no gap or overlap. At scale 1.5 the spans 1..2 and 2..3 become pixels 2..3 and 3..5;
    // rounding the widths separately would not guarantee that.
    const int x0 = Px(a.x), y0 = Px(a.y);
    return {x0, y0, Px(b.x) - x0, Px(b.y) - y0};
  }

  // The view cut by every clip of the panels at or above the object.
  SDL_Rect ClipFor(const SceneObject& object) const {
    // Starts from the view, so widgets never paint over the margins, and each clipping panel up to
    // the root can only shrink it.
    SDL_Rect clip = view_;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
      if (const Panel* panel = o->GetComponent<Panel>(); panel != nullptr && panel->HasClip()) {
        clip = Intersect(clip, ToTarget(panel->clip()));
      }
    }
    return clip;
  }

  int PixelSize(float world_size) const {
    // Keeps the font size at 1 or more, also for a zero or tiny scale, and caps it at 1024 so an
    // extreme scale cannot ask for enormous glyph surfaces.
    return std::clamp(Px(world_size * fit_.scale), 1, 1024);
  }

  SDL_Surface* TextSurface(TTF_Font* face, const std::string& text) {
    // The key is the raw bytes of the face pointer followed by the text. The prefix has a fixed
    // length, so two different pairs cannot form the same key. A face stands for one pixel size
    // and style, which is why neither is added.
    std::string key(reinterpret_cast<const char*>(&face), sizeof face);
    key += text;
    auto it = state_.texts.find(key);
    if (it == state_.texts.end()) {
      // Rendered in white so that one surface serves every colour; the blit tints it. The result
      // is null for a missing face or a failed render.
      SDL_Surface* s = face != nullptr ? TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
      it = state_.texts.emplace(std::move(key), CachedSurface{s, 0}).first;
    }
    it->second.used = state_.frame;
    return it->second.surface;
  }

  // One line of runs from its top-left corner (target pixels); returns its width.
  int DrawLine(const std::vector<TextRun>& runs, int x, int y, const std::string& font, int pixel_size, float alpha,
               Color tint = Color::White()) {
    return DrawLineOn(painter_, runs, x, y, font, pixel_size, alpha, tint);
  }
  // Takes the painter as an argument because card pictures draw their ranks onto their own surface
  // and not into the frame's recording. Requires fonts.
  int DrawLineOn(Painter& painter, const std::vector<TextRun>& runs, int x, int y, const std::string& font,
                 int pixel_size, float alpha, Color tint) {
    int at = x;
    for (const TextRun& run : runs) {
      const Color c{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a};
      for (const FontLibrary::Piece& piece : fonts_->Pieces(run.text, font, pixel_size, run.bold)) {
        if (SDL_Surface* s = TextSurface(piece.face, piece.text)) {
          painter.Blit(s, nullptr, {at, y, s->w, s->h}, ToRgba(c, alpha));
        }
        // Advances even when there was no surface to draw, so later pieces stay where LineWidth,
        // which adds up the same widths, expects them.
        at += piece.width;
      }
    }
    return at - x;
  }

  int LineWidth(const std::vector<TextRun>& runs, const std::string& font, int pixel_size) const {
    int width = 0;
    for (const TextRun& run : runs) {
      for (const FontLibrary::Piece& piece : fonts_->Pieces(run.text, font, pixel_size, run.bold)) width += piece.width;
    }
    return width;
  }

  // Text centred in a target rectangle (placeholder names, card ranks).
  void DrawCentred(Painter& painter, SDL_Rect r, const std::string& text, int pixel_size, Rgba colour) {
    if (fonts_ == nullptr || text.empty()) return;
    // These runs serve only for measuring, where colour plays no part; the drawing below uses a
    // run that carries the colour.
    const std::vector<TextRun> runs{TextRun{text, Color::White(), false}};
    const int width = LineWidth(runs, "", pixel_size);
    const int height = fonts_->LineHeight("", pixel_size, false);
    const Color c{colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1};
    DrawLineOn(painter, {TextRun{text, c, false}}, r.x + (r.w - width) / 2, r.y + (r.h - height) / 2, "", pixel_size,
               colour.a / 255.f, Color::White());
  }

  // A card's picture at a pixel size, drawn once in white and kept: blits tint it.
  const CachedSurface* CardSurface(const std::optional<CardFace>& face, int w, int h) {
    // Rejects sizes that cannot make a picture and bounds the memory of one card. The upper limit
    // also keeps width and height inside their 16 bits of the key, so that two sizes never share
    // an entry.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // Rank (0 for a back), suit and size, 16 bits each.
    const uint64_t key = (uint64_t(face ? face->rank : 0) << 48) | (uint64_t(face ? static_cast<int>(face->suit) : 0) << 32) |
                         (uint64_t(w) << 16) | uint64_t(h);
    auto it = state_.cards.find(key);
    if (it == state_.cards.end()) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (s != nullptr) {
        // Paints at once into the new surface and bypasses the frame's recording, so the card
        // reaches the screen as one blit. The ranks add entries to the text cache but not to the
        // card cache.
        Painter painter(s);
        const SDL_Rect all{0, 0, w, h};
        if (face) {
          DrawCardFace(painter, all, *face, {255, 255, 255, 255},
                       [&](SDL_Rect r, const std::string& text, int size, Rgba colour) {
                         DrawCentred(painter, r, text, size, colour);
                       });
        } else {
          DrawCardBack(painter, all, {255, 255, 255, 255});
        }
      }
      it = state_.cards.emplace(key, CachedSurface{s, 0, IsOpaque(s)}).first;
    }
    it->second.used = state_.frame;
    return &it->second;
  }

  void DrawCornerName(SDL_Rect box, const std::string& name, uint8_t alpha) {
    if (fonts_ == nullptr) return;
    // A third of the box height, from 8 pixels up to 12 world units. At scale 1.5 the upper bound
    // is 18, so a box 30 high gets 10 and one 90 high gets 18. The inner max keeps the upper bound
    // from falling below 8, which std::clamp does not allow.
    const int size = std::clamp(box.h / 3, 8, std::max(8, PixelSize(12)));
    const SDL_Rect old_clip = painter_.clip();
    painter_.SetClip(Intersect(old_clip, box));
    DrawLine({TextRun{name, Color{0.9f, 0.9f, 0.9f, 1}, false}}, box.x + 2, box.y + 1, "", size,
             0.6f * static_cast<float>(alpha) / 255.f);
    painter_.SetClip(old_clip);
  }

  // Whether a shown label below the object has words to show.
  static bool CarriesWords(const SceneObject& o) {
    // The tests match those of DrawLabel, so a hidden, faded out or empty label does not suppress
    // the caption.
    for (const Label* label : o.GetComponentsInChildren<Label>()) {
      if (label->IsActiveAndEnabled() && label->FinalAlpha() > 0.002f && !label->PlainText().empty()) return true;
    }
    return false;
  }

  // The caption of a picture drawn without its file: its sprite name's, else its object's.
  std::string CaptionFor(const std::string& sprite_name, const std::string& object_name) const {
    if (!captions_) return {};
    std::string caption = sprite_name.empty() ? std::string() : captions_(sprite_name);
    // The object's name is tried only when the sprite's gave nothing, and not when both are equal,
    // as the lookup has already been made with it.
    if (caption.empty() && !object_name.empty() && object_name != sprite_name) caption = captions_(object_name);
    return caption;
  }

  // A placeholder's words: its caption, else (without a lookup) its sprite name small in a
  // corner, where the labels on the box seldom are.
  void DrawPlaceholderWords(SDL_Rect box, const std::string& sprite_name, const std::string& object_name, Rgba fill,
                            uint8_t alpha) {
    if (captions_) {
      DrawCaption(box, CaptionFor(sprite_name, object_name), fill, alpha);
    } else if (!sprite_name.empty() && box.h >= 12) {
      DrawCornerName(box, sprite_name, alpha);
    }
  }

  // The caption fitted to the box; dark words on a light box, light ones on a dark box.
  void DrawCaption(SDL_Rect box, const std::string& caption, Rgba fill, uint8_t alpha) {
    if (fonts_ == nullptr || caption.empty() || box.w < 6 || box.h < 6) return;
    const CaptionFit fit = FitCaption(*fonts_, caption, box.w, box.h, PixelSize(kCaptionSize));
    // Weighted brightness from 0 to 255, green counting most. The loading frame's (60, 64, 72)
    // comes to about 64 and gets white ink, while a white box at 255 gets dark ink.
    const float light = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    const Color ink = light > 150 ? Color{0.08f, 0.08f, 0.1f, 1} : Color{1, 1, 1, 1};
    const SDL_Rect old_clip = painter_.clip();
    painter_.SetClip(Intersect(old_clip, box));
    // When even the smallest size did not fit, this starts above the box and the text runs over
    // evenly at both ends; the clip set above cuts it off.
    int y = box.y + (box.h - fit.line_height * static_cast<int>(fit.lines.size())) / 2;
    for (const std::vector<TextRun>& line : fit.lines) {
      const int x = box.x + (box.w - LineWidth(line, "", fit.size)) / 2;
      DrawLine(line, x, y, "", fit.size, static_cast<float>(alpha) / 255.f, ink);
      y += fit.line_height;
    }
    painter_.SetClip(old_clip);
  }

  void DrawSprite(const Sprite& sprite) {
    const float alpha = sprite.FinalAlpha();
    const Rect world = sprite.WorldRect();
    // Alpha up to about 0.00196 rounds to a channel value of 0, so what is skipped here would not
    // be visible.
    if (alpha <= 0.002f || world.width <= 0 || world.height <= 0) return;
    const SDL_Rect full = ToTarget(world);
    painter_.SetClip(ClipFor(sprite.Object()));
    const Rgba tint = ToRgba(sprite.color(), alpha);

    // The fill: a linear one shows a part of the rectangle; a radial one a sweep.
    SDL_Rect shown = full;
    std::function<bool(float, float)> sweep;
    // A std::function cannot be compared with another, so these numbers stand for it: equal keys
    // mean the same sweep. A further value captured by the lambda would have to join the key to
    // keep that true.
    std::array<float, 6> sweep_key{};
    const float amount = sprite.fill_amount();
    const bool inverted = sprite.fill_inverted();
    switch (sprite.fill_direction()) {
      case FillDirection::None: break;
      case FillDirection::Horizontal: {
        const int w = static_cast<int>(std::lround(static_cast<float>(full.w) * amount));
        // A fill of 0.25 on a rectangle 200 wide shows 50 pixels: the left ones, or when inverted
        // the right ones, starting 150 in.
        shown = {inverted ? full.x + full.w - w : full.x, full.y, w, full.h};
        break;
      }
      case FillDirection::Vertical: {
        const int h = static_cast<int>(std::lround(static_cast<float>(full.h) * amount));
        // Pixels count downwards, so the plain fill keeps the bottom part and rises as the amount
        // grows; the inverted one hangs from the top.
        shown = {full.x, inverted ? full.y : full.y + full.h - h, full.w, h};
        break;
      }
      case FillDirection::Radial90:
      case FillDirection::Radial180:
      case FillDirection::Radial360: {
        // A full circle needs no mask. Leaving the sweep empty sends the sprite down the ordinary
        // path, where its picture can be drawn.
        if (amount >= 1) break;
        const FillDirection d = sprite.fill_direction();
        const float fx = static_cast<float>(full.x), fy = static_cast<float>(full.y);
        const float fw = static_cast<float>(full.w), fh = static_cast<float>(full.h);
        // The sweep's centre and span: a corner (90), the bottom middle (180), the centre (360).
        const float cx = d == FillDirection::Radial90 ? fx : fx + fw / 2;
        const float cy = d == FillDirection::Radial360 ? fy + fh / 2 : fy + fh;
        const float span = d == FillDirection::Radial90 ? 90.f : d == FillDirection::Radial180 ? 180.f : 360.f;
        const float start = d == FillDirection::Radial180 ? 270.f : 0.f;  // degrees clockwise from up
        sweep_key = {cx, cy, span, start, inverted ? 1.f : 0.f, amount};
        sweep = [=](float x, float y) {
          float deg = std::atan2(x - cx, cy - y) * 180.f / std::numbers::pi_v<float>;  // clockwise from up
          // The added 720 keeps the value positive, since fmod keeps the sign of its input. For a
          // half circle starting at 270, a point to the left (-90) gives 0, one straight up gives
          // 90 and one to the right gives 180, so the sweep runs from left to right over the top.
          deg = std::fmod(deg - start + 720.f, 360.f);
          // Measures back from the far end of the span, so the same amount fills from the other
          // side.
          if (inverted) deg = std::fmod(span - deg + 360.f, 360.f);
          return deg <= amount * span;
        };
        break;
      }
    }
    if (shown.w <= 0 || shown.h <= 0 || amount <= 0) return;

    const std::string path = sprite.ResourcePath();
    if (!sweep) {
      if (auto texture = runtime_.Assets().Texture(path)) {
        if (SDL_Surface* s = TextureSurface(texture)) {
          // Cuts the same share out of the picture as the fill left of the rectangle, so a partial
          // fill crops and does not squeeze. With 50 of 200 pixels shown from 150 on, a picture 64
          // wide gives source x 48 and width 16.
          const SDL_Rect source{s->w * (shown.x - full.x) / std::max(1, full.w), s->h * (shown.y - full.y) / std::max(1, full.h),
                                s->w * shown.w / std::max(1, full.w), s->h * shown.h / std::max(1, full.h)};
          painter_.Blit(s, &source, shown, tint);
          return;
        }
      }
    }
    const SDL_Rect old_clip = painter_.clip();
    // What follows is laid out over the full rectangle, and this clip alone limits it to the
    // filled part.
    painter_.SetClip(Intersect(old_clip, shown));
    if (!sweep) {
      const std::optional<CardFace> face = CardFaceOf(path);
      if (face || IsCardBack(sprite.sprite_name())) {
        if (const CachedSurface* card = CardSurface(face, full.w, full.h); card != nullptr && card->surface != nullptr) {
          // An opaque card with a plain white tint looks the same copied as blended, and copying
          // avoids the work per pixel. Any tint or fading needs the blend.
          if (card->opaque && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
            painter_.CopyOpaque(card->surface, full.x, full.y);
          } else {
            painter_.Blit(card->surface, nullptr, full, tint);
          }
        }
        painter_.SetClip(old_clip);
        return;
      }
    }
    // The placeholder: a box in the sprite's tint, with its name. An untinted (white) one
    // takes a quiet colour of its name's, so white text on it stays readable.
    const std::string& name = sprite.sprite_name();
    const bool untinted = sprite.color().r == 1 && sprite.color().g == 1 && sprite.color().b == 1;
    // The tint still multiplies the name's colour, as its alpha carries the sprite's fading.
    const Rgba fill = untinted ? Modulate(name.empty() ? Rgba{110, 110, 110, 255} : PlaceholderHue(name), tint) : tint;
    if (sweep) {
      painter_.FillMasked(full, fill, sweep, sweep_key);
    } else {
      painter_.FillRect(full, fill);
      painter_.OutlineRect(full, Modulate({210, 210, 210, 160}, tint), 1);
      // A picture that carries words of its own (a button's label) shows those, not a
      // caption beneath them.
      if (!CarriesWords(sprite.Object())) DrawPlaceholderWords(full, name, sprite.Object().Name(), fill, tint.a);
    }
    painter_.SetClip(old_clip);
  }

  SDL_Surface* TextureSurface(const std::shared_ptr<const TextureAsset>& texture) {
    auto it = state_.textures.find(texture.get());
    if (it == state_.textures.end()) {
      SDL_Surface* s = nullptr;
      const int channels = texture->channels;
      // The size check comes before SDL is given the pointer, as it would read width * height *
      // channels bytes without knowing the buffer's length. The product is computed in size_t so
      // that large pictures do not overflow int.
      if ((channels == 3 || channels == 4) && texture->width > 0 && texture->height > 0 &&
          texture->pixels.size() >= static_cast<size_t>(texture->width) * texture->height * channels) {
        // This surface only borrows the asset's pixels, which is why SDL wants a non-const
        // pointer; the conversion reads them and makes a copy. Freeing the borrowed surface leaves
        // the asset's buffer alone.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(texture->pixels.data()), texture->width, texture->height, channels * 8,
            texture->width * channels, channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        if (view != nullptr) {
          s = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(view);
        }
      }
      it = state_.textures.emplace(texture.get(), std::make_pair(texture, CachedSurface{s, 0})).first;
    }
    it->second.second.used = state_.frame;
    return it->second.second.surface;
  }

  void DrawTexture(const TextureView& view) {
    const float alpha = view.FinalAlpha();
    const Rect world = view.WorldRect();
    if (alpha <= 0.002f || world.width <= 0 || world.height <= 0) return;
    painter_.SetClip(ClipFor(view.Object()));
    const SDL_Rect r = ToTarget(world);
    const Rgba tint = ToRgba(view.color(), alpha);
    if (view.texture()) {
      if (SDL_Surface* s = TextureSurface(view.texture())) {
        painter_.Blit(s, nullptr, r, tint);
        return;
      }
    }
    // No picture yet (an avatar still loading): a quiet frame where it will show.
    painter_.FillRect(r, Modulate({60, 64, 72, 120}, tint));
    painter_.OutlineRect(r, Modulate({140, 140, 150, 160}, tint), 1);
    DrawCaption(r, CaptionFor("", view.Object().Name()), {60, 64, 72, 255}, tint.a);
  }

  void DrawLabel(const Label& label) {
    const float alpha = label.FinalAlpha();
    if (alpha <= 0.002f) return;
    const bool caret = state_.caret_labels.contains(&label);
    const std::vector<std::vector<TextRun>> lines = label.Lines();
    // A focused field with no text yet still goes on, because its caret has to be drawn.
    if (lines.empty() && !caret) return;
    const SDL_Rect rect = ToTarget(label.WorldTextRect());
    painter_.SetClip(ClipFor(label.Object()));
    const Color base{label.color().r, label.color().g, label.color().b, 1};
    if (fonts_ == nullptr) {
      // No fonts: a bar where the text would be, so the layout still shows.
      painter_.FillRect(rect, ToRgba(base, alpha * 0.5f));
      return;
    }
    const float world_scale = std::abs(label.Object().LossyScale().y);
    const int size = PixelSize(static_cast<float>(label.font_size()) * world_scale);
    // The lines share the height of the box already measured for the label, so they fill it
    // exactly as laid out. An empty label has no lines to divide by and asks the font.
    const int line_height =
        lines.empty() ? fonts_->LineHeight(label.font(), size, false) : rect.h / static_cast<int>(lines.size());
    int y = rect.y, end_x = rect.x + static_cast<int>(static_cast<float>(rect.w) * label.pivot().x);
    for (const std::vector<TextRun>& line : lines) {
      const int width = LineWidth(line, label.font(), size);
      // Lines sit in the text's box as the pivot does: left, centred or right.
      const int x = rect.x + static_cast<int>(std::lround(static_cast<float>(rect.w - width) * label.pivot().x));
      DrawLine(line, x, y, label.font(), size, alpha);
      end_x = x + width;
      y += line_height;
    }
    // Uses real time, so the caret is on for the first half of each second.
    if (caret && std::fmod(runtime_.Clock().real_time, 1.0) < 0.5) {
      // After the loop y is one line below the last line, so one step back gives that line's top.
      // For an empty label the caret is centred on the box's top edge.
      const int top = lines.empty() ? rect.y - line_height / 2 : y - line_height;
      painter_.FillRect({end_x + 1, top + line_height / 8, std::max(1, size / 12), line_height * 3 / 4},
                        ToRgba(base, alpha));
    }
  }

  void DrawImage(const canvas::Image& image, Vec2 shift) {
    const std::vector<canvas::MeshVertex>& mesh = image.Mesh();
    if (mesh.size() < 4) return;
    painter_.SetClip(view_);
    const SceneObject& o = image.Object();
    auto to_target = [&](Vec3 local) {
      const Vec3 w = o.TransformPoint(local);
      return fit_.WorldToTarget({w.x + shift.x, w.y + shift.y});
    };
    const Rect local = image.LocalRect();
    const Vec2 a = to_target({local.x, local.y + local.height, 0}), b = to_target({local.x + local.width, local.y, 0});
    // The min and abs keep the box upright when a negative scale mirrors the object and swaps its
    // corners.
    const SDL_Rect box{Px(std::min(a.x, b.x)), Px(std::min(a.y, b.y)), Px(std::abs(b.x - a.x)), Px(std::abs(b.y - a.y))};
    const Color colour = image.FinalColor();
    const std::string name = image.SpriteName();
    // Only a whole image can be one blit. The partial fills have their shape in the mesh, so they
    // are drawn from it below.
    if (image.Fill() == canvas::FillMode::Whole && image.Sprite()) {
      if (auto texture = runtime_.Assets().Texture(image.Sprite()->path)) {
        if (SDL_Surface* s = TextureSurface(texture)) {
          painter_.Blit(s, nullptr, box, ToRgba(colour, 1));
          return;
        }
      }
    }
    const Rgba hue = name.empty() ? Rgba{255, 255, 255, 255} : PlaceholderHue(name);
    // Four vertices make a quad, split into triangles 0-1-2 and 0-2-3, so the vertices must run
    // around its edge. The first vertex's colour fills the quad, and leftover vertices short of
    // four are skipped.
    for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
      const Vec2 p0 = to_target(mesh[q].position), p1 = to_target(mesh[q + 1].position),
                 p2 = to_target(mesh[q + 2].position), p3 = to_target(mesh[q + 3].position);
      const Rgba c = Modulate(hue, ToRgba(mesh[q].color, 1));
      painter_.FillTriangle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, c);
      painter_.FillTriangle(p0.x, p0.y, p2.x, p2.y, p3.x, p3.y, c);
    }
    DrawPlaceholderWords(box, name, o.Name(), Modulate(hue, ToRgba(colour, 1)), 255);
  }

  void DrawText(const canvas::Text& text, Vec2 shift) {
    if (fonts_ == nullptr) return;
    const canvas::RectArea* area = text.Area();
    if (area == nullptr) return;
    painter_.SetClip(view_);
    Rect world = area->WorldRect();
    world.x += shift.x;
    world.y += shift.y;
    const SDL_Rect box = ToTarget(world);
    const float world_scale = std::abs(text.Object().LossyScale().y);
    // Lines of runs, each run at its own size.
    struct Line {
      std::vector<canvas::TextRun> runs;
      int width = 0, height = 0;
    };
    // Starts with one line, so lines.back() is valid for the first run, and each newline adds
    // another. A run without a newline continues the current line.
    std::vector<Line> lines(1);
    for (const canvas::TextRun& run : text.Runs()) {
      size_t from = 0;
      while (true) {
        const size_t end = run.text.find('\n', from);
        canvas::TextRun piece = run;
        piece.text = run.text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!piece.text.empty()) lines.back().runs.push_back(std::move(piece));
        if (end == std::string::npos) break;
        lines.emplace_back();
        from = end + 1;
      }
    }
    int total = 0;
    for (Line& line : lines) {
      // The text's own size sets the least height, so an empty line between two newlines still
      // takes up room.
      line.height = fonts_->LineHeight("", PixelSize(static_cast<float>(text.FontSize()) * world_scale), false);
      for (const canvas::TextRun& run : line.runs) {
        // A run without a size of its own takes the text's. The drawing loop below works out the
        // same size again, and the two must agree or the alignment would be off.
        const int size = PixelSize(static_cast<float>(run.size > 0 ? run.size : text.FontSize()) * world_scale);
        for (const FontLibrary::Piece& piece : fonts_->Pieces(run.text, "", size, run.bold)) line.width += piece.width;
        line.height = std::max(line.height, fonts_->LineHeight("", size, run.bold));
      }
      total += line.height;
    }
    const int align = static_cast<int>(text.Align());
    const int column = align % 3, row = align / 3;  // 0 left/top, 1 centre, 2 right/bottom
    // Row 0, 1 or 2 puts none, half or all of the spare height above the text. An alignment of 5
    // gives row 1 and column 2: centred vertically, at the right edge.
    int y = box.y + (box.h - total) * row / 2;
    const Color tint = text.StateTint();
    for (const Line& line : lines) {
      int x = box.x + (box.w - line.width) * column / 2;
      for (const canvas::TextRun& run : line.runs) {
        const int size = PixelSize(static_cast<float>(run.size > 0 ? run.size : text.FontSize()) * world_scale);
        const Color c{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a};
        for (const FontLibrary::Piece& piece : fonts_->Pieces(run.text, "", size, run.bold)) {
          if (SDL_Surface* s = TextSurface(piece.face, piece.text)) {
            // Pieces sit on the bottom of the line, not the top, so runs of different sizes end at
            // the same lower edge.
            painter_.Blit(s, nullptr, {x, y + line.height - s->h, s->w, s->h}, ToRgba(c, 1));
          }
          x += piece.width;
        }
      }
      y += line.height;
    }
  }

  // The labels drawn by call this frame (screen pixels are world units).
  void DrawImmediateLabels() {
    if (fonts_ == nullptr) return;
    // The last item drawn may have left a panel's clip behind, so the view's is set again. These
    // labels come last and lie over everything else.
    painter_.SetClip(view_);
    for (const canvas::LabelDraw& draw : canvas::ImmediateGui::Labels()) {
      const SDL_Rect box = ToTarget(draw.screen_rect);
      DrawLine({TextRun{draw.text, Color::White(), false}}, box.x, box.y, "", PixelSize(16), 1);
    }
  }

  Runtime& runtime_;
  FontLibrary* fonts_;
  const CaptionLookup& captions_;
  FrameRenderer::State& state_;
  Painter& painter_;
  ViewFit fit_;
  SDL_Rect view_;
};

}  // namespace

FrameRenderer::FrameRenderer(Runtime& runtime, std::shared_ptr<FontLibrary> fonts)
    : runtime_(runtime), fonts_(std::move(fonts)), state_(std::make_unique<State>()) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetDesignSize(int width, int height) {
  design_width_ = std::max(1, width);
  design_height_ = std::max(1, height);
}

ViewFit FrameRenderer::FitFor(const SDL_Surface* target) const {
  return ViewFit::For(target->w, target->h, design_width_, design_height_);
}

void FrameRenderer::Render(SDL_Surface* target) { Draw(target, false); }

std::vector<SDL_Rect> FrameRenderer::RenderChanges(SDL_Surface* target) { return Draw(target, true); }

// Draws one frame and returns the areas it repainted in target pixels; with changes_only false
// that is the whole target. For a partial repaint the target must still hold the last frame drawn
// to it, since pixels outside the changed areas are not written.
std::vector<SDL_Rect> FrameRenderer::Draw(SDL_Surface* target, bool changes_only) {
  if (target == nullptr || target->w <= 0 || target->h <= 0) return {};
  State& state = *state_;
  ++state.frame;
  SDL_Surface* canvas = target;
  const Uint32 format = target->format->format;
  // The painter writes pixels directly: a surface of another layout, or one that needs
  // locking (which blits refuse), is drawn through a scratch surface.
  if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_XRGB8888) || SDL_MUSTLOCK(target)) {
    if (state.scratch == nullptr || state.scratch->w != target->w || state.scratch->h != target->h) {
      if (state.scratch != nullptr) SDL_FreeSurface(state.scratch);
      state.scratch = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
      // A new scratch surface holds no earlier frame, so the next comparison must not be made and
      // everything is drawn.
      state.drawn_on = nullptr;
      if (state.scratch == nullptr) return {};
    }
    canvas = state.scratch;
  }
  // What the frame draws, as a list; then only what differs from the last frame's is drawn.
  PaintList& list = state.next;
  // After the swap at the end of each frame this list holds the frame before last, so it is
  // emptied before recording.
  list.clear();
  {
    Painter recorder(canvas->w, canvas->h, &list);
    FrameDraw draw(runtime_, fonts_.get(), captions_, state, recorder, FitFor(target));
    draw.Collect();
    draw.Draw();
  }
  // Address and size must both match the last frame drawn, otherwise the recorded list says
  // nothing about what this target shows. Render records the list too, so RenderChanges can follow
  // it directly.
  const bool same_target =
      changes_only && state.drawn_on == target && state.drawn_width == target->w && state.drawn_height == target->h;
  std::vector<SDL_Rect> changed =
      same_target ? ChangedAreas(state.drawn, list) : std::vector<SDL_Rect>{SDL_Rect{0, 0, target->w, target->h}};
  Painter painter(canvas);
  for (const SDL_Rect& area : changed) {
    for (const PaintOp& op : list) {
      // Operations are replayed in their recorded order within each area, so overlapping and
      // blended ones come out as in a full redraw.
      if (Intersect(op.Bounds(), area).w > 0) painter.Replay(op, area);
    }
  }
  if (canvas != target) {
    // Surfaces with an alpha channel blend by default, which would mix the scratch pixels with the
    // target's old ones; this makes the blit copy them.
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    // The area is taken by value because SDL_BlitSurface writes the clipped rectangle back into
    // its destination argument, which would alter the list returned to the caller.
    for (SDL_Rect area : changed) SDL_BlitSurface(canvas, &area, target, &area);
  }
  std::swap(state.drawn, list);
  state.drawn_on = target;
  state.drawn_width = target->w;
  state.drawn_height = target->h;
  // Runs after the drawing has stamped its surfaces with the current frame, so nothing this frame
  // used is old enough to be freed.
  state.Trim();
  return changed;
}

}  // namespace velmora

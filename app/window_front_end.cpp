#include "app/window_front_end.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/render/font_library.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/text_measure.h"

namespace velmora {

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(Runtime& runtime, std::string& error) {
  // The app's own stop signals stay in charge of SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The frame is drawn in software: its pixels go to the window as they are, not through a
  // GL texture (a software GL renderer, with its threads, where there is no GPU).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The display the environment names, and only that: SDL otherwise goes on to its
  // offscreen driver, which shows nothing. SDL_VIDEODRIVER, when set, chooses instead.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string display = x11 != nullptr && *x11 != 0 ? std::string("DISPLAY ") + x11
                              : wayland != nullptr && *wayland != 0 ? std::string("WAYLAND_DISPLAY ") + wayland
                                                                     : std::string("no DISPLAY or WAYLAND_DISPLAY set");
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen == nullptr || *chosen == 0) {
    std::string drivers;
    if (wayland != nullptr && *wayland != 0) drivers = "wayland";
    if (x11 != nullptr && *x11 != 0) drivers += drivers.empty() ? "x11" : ",x11";
    if (drivers.empty()) {
      error = "no display (" + display + ")";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display (" + display + ": " + SDL_GetError() + ")";
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    error = "no display (" + display + "; SDL's " + driver + " video driver shows no window)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        FrameRenderer::kFrameWidth, FrameRenderer::kFrameHeight, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::shared_ptr<FontLibrary> fonts;
  if (std::optional<FontFiles> files = FindSystemFonts()) fonts = FontLibrary::Open(*files);
  if (!fonts) Log::Warning("front-end: no usable font found; text is drawn as blocks");
  Log::Info(std::string("front-end: window ") + std::to_string(FrameRenderer::kFrameWidth) + "x" +
            std::to_string(FrameRenderer::kFrameHeight) + " on " + SDL_GetCurrentVideoDriver());
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(runtime, window, std::move(fonts)));
}

WindowFrontEnd::WindowFrontEnd(Runtime& runtime, SDL_Window* window, std::shared_ptr<FontLibrary> fonts)
    : runtime_(runtime), window_(window), fonts_(std::move(fonts)), renderer_(runtime, fonts_) {
  // Labels fit their touch areas to the text as it is drawn.
  if (fonts_) runtime_.SetService<TextMeasure>(fonts_);
  SDL_StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() {
  if (fonts_ && runtime_.FindService<TextMeasure>() == fonts_.get()) runtime_.SetService<TextMeasure>(nullptr);
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowView WindowFrontEnd::View() const {
  WindowView view;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || width <= 0 || height <= 0) {
    view.fit = ViewFit::For(width, height, renderer_.design_width(), renderer_.design_height());
    return view;
  }
  view.fit = renderer_.FitFor(surface);
  view.pixels_per_point_x = static_cast<float>(surface->w) / static_cast<float>(width);
  view.pixels_per_point_y = static_cast<float>(surface->h) / static_cast<float>(height);
  return view;
}

void WindowFrontEnd::PumpEvents() {
  WindowView view = View();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view = View();
    // Uncovered or resized: the whole picture goes to the window again.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      show_whole_ = true;
    }
    if (input_.Handle(event, view)) close_requested_ = true;
  }
}

void WindowFrontEnd::Present() {
  // After a resize this is a new surface of the new size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The window surface keeps the last frame: only what changed is drawn and sent.
  const std::vector<SDL_Rect> changed = renderer_.RenderChanges(surface);
  if (show_whole_) {
    SDL_UpdateWindowSurface(window_);
    show_whole_ = false;
  } else if (!changed.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
  }
}

}  // namespace velmora

#pragma once
// The front-end of a machine with a screen: a resizable window (the phone's 640 x 960 screen
// to begin with) showing each runtime frame as the renderer draws it, scaled to fit with its aspect kept,
// and feeding the mouse and the keyboard into the input path (window_input.h). Real font
// metrics go to the widgets while it is open. Closing the window asks the app to stop.
//
//   auto window = WindowFrontEnd::Open(runtime, error);
//   while (!window->CloseRequested()) { window->PumpEvents(); runtime.RunFrame(dt); window->Present(); }

#include <memory>
#include <utility>
#include <string>

#include "app/window_input.h"
#include "platform/render/frame_renderer.h"

struct SDL_Window;

namespace velmora {

class FontLibrary;
class Runtime;

class WindowFrontEnd {
 public:
  static constexpr const char* kTitle = "Velmora";

  // Null, with the reason in `error`, when no window can be opened (no display).
  static std::unique_ptr<WindowFrontEnd> Open(Runtime& runtime, std::string& error);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Feeds the window's pending events into the input path: before each frame.
  void PumpEvents();
  // Draws into the window what changed in the current scene: after each frame.
  void Present();
  bool CloseRequested() const { return close_requested_; }

  // How window coordinates map to world points now (the last presented size).
  WindowView View() const;
  SDL_Window* Window() const { return window_; }
  // The words drawn on pictures without a file (app/captions.h).
  void SetCaptions(CaptionLookup captions) { renderer_.SetCaptions(std::move(captions)); }

 private:
  WindowFrontEnd(Runtime& runtime, SDL_Window* window, std::shared_ptr<FontLibrary> fonts);

  Runtime& runtime_;
  SDL_Window* window_;
  std::shared_ptr<FontLibrary> fonts_;
  FrameRenderer renderer_;
  WindowInput input_;
  bool close_requested_ = false;
  bool show_whole_ = true;
};

}  // namespace velmora

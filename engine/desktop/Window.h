#pragma once
// The desktop frontend: a portrait SDL window drawn through the window
// surface (no GL), turning window events into the engine's input state.
#include <chrono>
#include <string>

struct SDL_Window;

namespace lumo {

class Engine;
class Renderer;

class Window {
 public:
  // width/height 0: the 414 x 896 design frame scaled to fit the screen.
  Window(Engine& engine, Renderer& renderer, const std::string& title, int width, int height);
  ~Window();
  bool ok() const { return window_ != nullptr; }
  // Runs until the game quits or the window closes; frames > 0 stops earlier.
  void run(int frames);

 private:
  // True when any event arrived.
  bool handle_events(int wait_ms);
  // True when the picture changed and was presented.
  bool present();
  Engine& engine_;
  Renderer& renderer_;
  SDL_Window* window_ = nullptr;
  bool closed_ = false;
  bool exposed_ = true;
  unsigned long long last_fingerprint_ = 0;
  bool presented_once_ = false;
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
};

}  // namespace lumo

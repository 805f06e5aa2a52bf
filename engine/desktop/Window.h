#pragma once
// The desktop frontend: a portrait SDL window drawn through the window
// surface (no GL), turning window events into the engine's input state.
// A window wider than the portrait frame (full screen on a landscape
// monitor, say) shows the frame centred, never stretched, between bands
// that continue the scene's edge colours. F11 switches full screen, M the
// sound; the window's place and size are remembered in the preferences.
#include <SDL_rect.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Preferences.h"
#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Surface;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace lumo {

class Engine;
class Renderer;

// The engine's first frame, stepped and painted before there was a window
// to show it in (on another thread, while the window system came up).
struct FirstFrame {
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> picture{nullptr, nullptr};  // 32-bit RGB
  std::chrono::steady_clock::time_point stepped;
};

class Window {
 public:
  // Starts SDL's video and events on the calling thread, which must then be
  // the one that makes and runs the window (SDL wants them all on the thread
  // that started video). Nothing else of the game needs to be there yet, so
  // the rest of the start can go on elsewhere meanwhile. False, with a log
  // line, when there is no display; the constructor calls it when nobody has.
  static bool start_video();
  // What the window is made from, read from the engine (on whichever thread
  // has it at the time).
  struct Wish {
    std::string title;
    std::optional<WindowPlace> remembered;  // where the player last left it
    bool fullscreen = false;                // the player's choice, with or without a place
    int width = 414, height = 896;          // the settings' size
  };
  static Wish wish_of(Engine& engine, const std::string& title);

  // The window alone, made while the game may still be getting ready on
  // another thread; attach() gives it the game to run, before run().
  // width/height 0: where the player last left the window, else the
  // 414 x 896 design frame scaled to fit the screen.
  Window(const Wish& wish, int width, int height);
  void attach(Engine& engine, Renderer& renderer);
  ~Window();
  bool ok() const { return window_ != nullptr; }
  // The size the game's frame will have in a window made with these
  // arguments, as far as the engine alone can tell (no screen is asked: the
  // remembered place is taken as it is and the design size unscaled).
  static Vec2 expected_frame(Engine& engine, int width, int height);
  // Runs until the game quits or the window closes; frames > 0 stops earlier.
  // With `first`, its picture is the first frame shown, unless the window's
  // frame came out another size than the picture's: then the first frame is
  // laid out and painted again for the frame the window has. `after_first`
  // runs once the first frame is on the screen (it may attach another game).
  void run(int frames, FirstFrame first = {}, const std::function<void()>& after_first = nullptr);
  // Hands the engine the window's place to remember (written at once), and
  // lets go of the engine: what a closing program needs of the window. The
  // rest (the window itself, SDL) the destructor frees, when it runs at all.
  void detach();

 private:
  // True when any event arrived.
  bool handle_events(int wait_ms);
  // True when the picture changed and was presented. `first`: a picture of
  // what the engine shows now, used where it fits the window's frame.
  bool present(cairo_surface_t* first = nullptr);
  // The window's size, place and full screen, from the arguments, the
  // remembered place and the settings; `screens` checks the place against
  // the screens there are and fits the size to the screen.
  struct Place {
    int x, y, w, h;
    bool fullscreen;
  };
  static Place place_for(const Wish& wish, int width, int height, bool screens);
  // Where a portrait frame sits in a window surface of w x h pixels.
  static SDL_Rect frame_in(int w, int h);
  void on_key(int key, unsigned modifiers);
  // Where the frame goes in the window, and the engine's screen size with it.
  void place_frame();
  // The window's place, remembered while it is not full screen.
  void note_windowed_place();
  // Moves a window made at a remembered place to where its inside was, once
  // the window manager's frame is known.
  void settle_place();
  void toggle_fullscreen();
  // A window position in the frame's pixels.
  Vec2 in_frame(int x, int y) const { return {float(x - frame_.x), float(y - frame_.y)}; }
  // The bands beside the frame, each row in the colour of the frame's edge;
  // `frame` is the frame's top-left pixel, 32-bit XRGB rows `pitch` bytes apart.
  void paint_bands(const uint8_t* frame, int pitch, SDL_Surface* target) const;
  // What the renderer paints into: the window surface itself where its pixels
  // are 32-bit (Cairo draws them directly, and a frame needs no copy), else a
  // picture of our own copied over. Made again when the surface or the frame's
  // place in it changes.
  bool make_canvas(SDL_Surface* target);
  void drop_canvas();
  Engine* engine_ = nullptr;
  Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool closed_ = false;
  bool exposed_ = true;
  bool presented_once_ = false;
  std::string presented_scene_;
  bool fullscreen_ = false;
  SDL_Rect frame_{0, 0, 0, 0};     // the game's frame inside the window surface
  SDL_Rect windowed_{0, 0, 0, 0};  // the window's place when not full screen
  std::optional<WindowPlace> settle_to_;  // the remembered place, until the window is there
  int settle_tries_ = 0;
  char key_place_ = 0;  // where the last key pressed sits, as a US layout names it
  int surface_w_ = 0, surface_h_ = 0;  // the window surface the frame was placed in
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
  cairo_surface_t* canvas_ = nullptr;
  cairo_t* canvas_cr_ = nullptr;
  SDL_Surface* copy_ = nullptr;          // the canvas as an SDL surface, when it is not the window's
  SDL_Surface* canvas_target_ = nullptr;  // the window surface the canvas was made for
  void* canvas_pixels_ = nullptr;        // and where its pixels were then
  SDL_Rect canvas_frame_{0, 0, 0, 0};
  std::vector<SDL_Rect> updated_;  // the window's parts presented this frame
};

}  // namespace lumo

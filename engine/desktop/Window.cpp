#include "engine/desktop/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>

#include "engine/app/App.h"
#include "engine/app/Links.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace lumo {

namespace {
constexpr int kDesignW = 414, kDesignH = 896;

// Keys by what they mean, not by where they sit: letters arrive as typed
// text, in whatever layout the player's keyboard has.
void key_down(Input& in, SDL_Keycode sym, Uint16 mod) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: in.back_key(); break;
    case SDLK_BACKSPACE: in.erase_key(); break;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: in.key(Key::enter); break;
    case SDLK_TAB: in.key((mod & KMOD_SHIFT) ? Key::back_tab : Key::tab); break;
    case SDLK_LEFT: in.key(Key::left); break;
    case SDLK_RIGHT: in.key(Key::right); break;
    case SDLK_UP: in.key(Key::up); break;
    case SDLK_DOWN: in.key(Key::down); break;
    default: break;
  }
}
}

Window::Window(Engine& engine, Renderer& renderer, const std::string& title, int width, int height)
    : engine_(engine), renderer_(renderer) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window surface, without the GL stack
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log_error(std::string("no window: ") + SDL_GetError());
    return;
  }
  if (width <= 0 || height <= 0) {
    // The design frame, scaled down to fit the usable screen height.
    SDL_Rect usable{0, 0, kDesignW, kDesignH};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale = std::min(1.0f, float(usable.h - 60) / kDesignH);
    width = int(kDesignW * std::max(0.3f, scale));
    height = int(kDesignH * std::max(0.3f, scale));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log_error(std::string("no window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 207, 448);
  engine_.set_screen_size({float(width), float(height)});
  // A desktop has no handlers for app links: they open their web form.
  engine_.app().set_url_opener([&engine](const std::string& url) {
    const auto web = web_form_of(url, engine.settings());
    if (!web) return;
    log_info("opening " + *web);
    if (SDL_OpenURL(web->c_str()) != 0) log_warning("could not open " + *web + ": " + SDL_GetError());
  });
  SDL_StartTextInput();
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool Window::handle_events(int wait_ms) {
  Input& in = engine_.input();
  SDL_Event e;
  // Sleep until the next frame is due, waking at once for input.
  bool got = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
  const bool any = got;
  while (got) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.pointer_down({float(e.button.x), float(e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.pointer_up({float(e.button.x), float(e.button.y)});
        break;
      case SDL_MOUSEMOTION: in.pointer_move({float(e.motion.x), float(e.motion.y)}); break;
      case SDL_KEYDOWN: key_down(in, e.key.keysym.sym, e.key.keysym.mod); break;
      case SDL_TEXTINPUT: in.text_typed(e.text.text); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GetWindowSize(window_, &w, &h);
          engine_.set_screen_size({float(w), float(h)});
          exposed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        }
        break;
      default: break;
    }
    got = SDL_PollEvent(&e);
  }
  return any;
}

bool Window::present() {
  const uint64_t print = renderer_.fingerprint(engine_);
  if (print == last_fingerprint_ && !exposed_) return false;  // a still screen costs nothing
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return false;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target->w, target->h);
  cairo_t* cr = cairo_create(img);
  renderer_.draw(engine_, cr, target->w, target->h);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(img), target->w, target->h, 32,
                                                        cairo_image_surface_get_stride(img), SDL_PIXELFORMAT_ARGB8888);
  if (src) {
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(window_);
  }
  cairo_surface_destroy(img);
  last_fingerprint_ = print;
  exposed_ = false;
  if (!presented_once_) {
    presented_once_ = true;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
    log_info("first frame presented " + std::to_string(int(ms)) + " ms after the window was asked for");
  }
  return true;
}

void Window::run(int frames) {
  using clock = std::chrono::steady_clock;
  // A screen that has not changed for a second, with no input, is stepped at
  // a slower pace; input or any change brings back the full frame rate at once.
  constexpr int kIdleAfterFrames = 30;
  constexpr int kIdleFrameRate = 10;
  int idle_frames = 0;
  auto last = clock::now();
  for (int n = 0; !closed_ && !engine_.app().quit_requested() && (frames <= 0 || n < frames); ++n) {
    const bool idle = idle_frames >= kIdleAfterFrames;
    const int fps = idle ? kIdleFrameRate : std::max(1, engine_.app().target_frame_rate());
    const auto due = last + std::chrono::microseconds(1000000 / fps);
    bool input = false;
    // Wait out the frame without dropping events; an idle screen answers input at once.
    while (!closed_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - clock::now()).count();
      input = handle_events(int(std::max<long long>(0, left))) || input;
      if (left <= 0 || (idle && input)) break;
    }
    const auto t = clock::now();
    const float dt = std::min(0.1f, std::chrono::duration<float>(t - last).count());
    last = t;
    engine_.frame(dt);
    const bool changed = present();
    idle_frames = input || changed ? 0 : idle_frames + 1;
  }
}

}  // namespace lumo

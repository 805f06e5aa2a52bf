#include "engine/desktop/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "engine/app/App.h"
#include "engine/app/Links.h"
#include "engine/app/Log.h"
#include "engine/app/Preferences.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/desktop/Placement.h"
#include "engine/input/Arabic101.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Renderer.h"

namespace lumo {

namespace {
constexpr int kDesignW = 414, kDesignH = 896;

// The usable part of each display there is now.
std::vector<ScreenArea> usable_displays() {
  std::vector<ScreenArea> out;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(d, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

// The character a US layout types on the key at this place; 0 for keys
// without one the Arabic layout puts a letter on.
char us_key_at(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return char('a' + (scancode - SDL_SCANCODE_A));
  switch (scancode) {
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    default: return 0;
  }
}

}  // namespace

bool Window::start_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return true;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window surface, without the GL stack
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log_error(std::string("no window: ") + SDL_GetError());
    return false;
  }
  return true;
}

Window::Wish Window::wish_of(Engine& engine, const std::string& title) {
  Wish wish;
  wish.title = title;
  wish.remembered = engine.preferences().window();
  wish.fullscreen = engine.preferences().fullscreen();
  wish.width = int(engine.settings().integer("window.width", kDesignW));
  wish.height = int(engine.settings().integer("window.height", kDesignH));
  return wish;
}

Window::Place Window::place_for(const Wish& wish, int width, int height, bool screens) {
  Place p{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, wish.fullscreen && width <= 0};
  const auto& remembered = wish.remembered;
  if ((width <= 0 || height <= 0) && remembered) {
    // Screens come and go between runs: the place is brought wholly onto one
    // (the frame around it is fitted once the window manager has drawn it).
    const WindowPlace fit = screens ? fit_on_displays(*remembered, usable_displays()) : *remembered;
    p = {fit.x, fit.y, fit.w, fit.h, remembered->fullscreen};
  } else if (width <= 0 || height <= 0) {
    // The window's size from the settings (the design frame unless changed),
    // scaled down to fit the usable screen height.
    const int w = wish.width, h = wish.height;
    SDL_Rect usable{0, 0, w, h};
    if (screens) SDL_GetDisplayUsableBounds(0, &usable);
    const float scale = screens ? std::min(1.0f, float(usable.h - 60) / float(h)) : 1.0f;
    p.w = int(float(w) * std::max(0.3f, scale));
    p.h = int(float(h) * std::max(0.3f, scale));
  }
  return p;
}

SDL_Rect Window::frame_in(int w, int h) {
  // Wider than the portrait frame: the frame takes the full height, centred.
  SDL_Rect frame{0, 0, std::max(1, w), std::max(1, h)};
  if (long(w) * kDesignH > long(h) * kDesignW) {
    frame.w = std::max(1, int(std::lround(double(h) * kDesignW / kDesignH)));
    frame.x = (w - frame.w) / 2;
  }
  return frame;
}

Vec2 Window::expected_frame(Engine& engine, int width, int height) {
  const Place p = place_for(wish_of(engine, ""), width, height, false);
  const SDL_Rect frame = frame_in(p.w, p.h);
  return {float(frame.w), float(frame.h)};
}

Window::Window(const Wish& wish, int width, int height) {
  if (!start_video()) return;
  const Place place = place_for(wish, width, height, true);
  const int x = place.x, y = place.y;
  width = place.w;
  height = place.h;
  fullscreen_ = place.fullscreen;
  window_ = SDL_CreateWindow(wish.title.c_str(), x, y, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (fullscreen_ ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
  if (!window_) {
    log_error(std::string("no window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 207, 448);
  windowed_ = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, width, height};
  if (x != SDL_WINDOWPOS_CENTERED) settle_to_ = WindowPlace{x, y, width, height, false};
  note_windowed_place();
  place_frame();
  // The surface's memory is touched now, while the game may still be getting
  // ready elsewhere, rather than by the first frame. Nothing shows before the
  // first frame is presented.
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_); surface && !SDL_MUSTLOCK(surface))
    std::memset(surface->pixels, 0, size_t(surface->pitch) * size_t(surface->h));
  // Letters come as typed text whether or not a field has the focus: the
  // puzzles take them from the keyboard too.
  SDL_StartTextInput();
}

void Window::attach(Engine& engine, Renderer& renderer) {
  engine_ = &engine;
  renderer_ = &renderer;
  exposed_ = true;  // a renderer that has painted nothing here yet paints it all
  if (!window_) return;
  engine.set_screen_size({float(frame_.w), float(frame_.h)});
  // The settings panel's switch: the window follows it.
  engine.set_fullscreen_handler([this](bool on) {
    if (on != fullscreen_) toggle_fullscreen();
  });
  // A desktop has no handlers for app links: they open their web form.
  engine.app().set_url_opener([&engine](const std::string& url) {
    const auto web = desktop_form_of(url, engine.settings(), desktop_handles_scheme("appstream"));
    if (!web) return;
    log_info("opening " + *web);
    if (SDL_OpenURL(web->c_str()) != 0) log_warning("could not open " + *web + ": " + SDL_GetError());
  });
}

void Window::detach() {
  if (window_ && engine_) {
    engine_->set_fullscreen_handler(nullptr);
    // Written only when it moved (the preferences skip a place they hold).
    engine_->preferences().set_window({windowed_.x, windowed_.y, windowed_.w, windowed_.h, fullscreen_});
  }
  engine_ = nullptr;
  renderer_ = nullptr;
}

Window::~Window() {
  detach();
  drop_canvas();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// A window made at a place opens with its frame's corner there, under most
// window managers, and so its inside a title bar lower than where it was
// closed (what SDL reports, and what is remembered, is the inside). Once the
// window manager has framed the window its extents are known: the inside is
// moved back to the remembered place, fitted with the frame onto a display.
void Window::settle_place() {
  if (!settle_to_ || fullscreen_ || !window_) return;
  FrameExtents frame;
  const bool framed = SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0;
  const WindowPlace want = fit_on_displays(*settle_to_, usable_displays(), frame);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // Not framed yet (no extents): wait for the next move, a few times at most.
  if ((x == want.x && y == want.y && w == want.w && h == want.h) || ++settle_tries_ > 4) {
    settle_to_.reset();
    return;
  }
  if (!framed || (frame.top | frame.left | frame.bottom | frame.right) == 0) return;
  if (w != want.w || h != want.h) SDL_SetWindowSize(window_, want.w, want.h);
  SDL_SetWindowPosition(window_, want.x, want.y);
}

void Window::note_windowed_place() {
  if (fullscreen_ || !window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void Window::place_frame() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    w = surface->w;
    h = surface->h;
  }
  surface_w_ = w;
  surface_h_ = h;
  frame_ = frame_in(w, h);
  if (engine_) engine_->set_screen_size({float(frame_.w), float(frame_.h)});
  exposed_ = true;
}

void Window::toggle_fullscreen() {
  note_windowed_place();
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_warning(std::string("full screen: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  // F11 and the settings panel's switch are one choice.
  if (engine_) engine_->preferences().set_fullscreen(fullscreen_);
  place_frame();
}

void Window::on_key(int key, unsigned modifiers) {
  Input& in = engine_->input();
  // Keys by what they mean, not by where they sit: letters arrive as typed
  // text, in whatever layout the player's keyboard has.
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: in.back_key(); break;
    case SDLK_BACKSPACE: in.erase_key(); break;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: in.key(Key::enter); break;
    case SDLK_TAB: in.key((modifiers & KMOD_SHIFT) ? Key::back_tab : Key::tab); break;
    case SDLK_LEFT: in.key(Key::left); break;
    case SDLK_RIGHT: in.key(Key::right); break;
    case SDLK_UP: in.key(Key::up); break;
    case SDLK_DOWN: in.key(Key::down); break;
    // Space also arrives as typed text, for an input field.
    case SDLK_SPACE: in.key(Key::space); break;
    case SDLK_F2: in.key(Key::settings); break;
    default: break;
  }
  // Paste arrives as one piece of typed text, as a phone's paste does.
  if (key == SDLK_v && (modifiers & KMOD_CTRL) && SDL_HasClipboardText()) {
    if (char* pasted = SDL_GetClipboardText()) {
      in.text_typed(pasted);
      SDL_free(pasted);
    }
  }
  if (key == SDLK_F11) toggle_fullscreen();
}

bool Window::handle_events(int wait_ms) {
  Input& in = engine_->input();
  SDL_Event e;
  // Sleep until the next frame is due, waking at once for input.
  bool got = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
  const bool any = got;
  while (got) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.pointer_down(in_frame(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release that follows a lost pointer was already counted.
        if (e.button.button == SDL_BUTTON_LEFT && in.held()) in.pointer_up(in_frame(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: in.pointer_move(in_frame(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
        key_place_ = us_key_at(e.key.keysym.scancode);
        on_key(e.key.keysym.sym, e.key.keysym.mod);
        break;
      case SDL_TEXTINPUT:
        // M switches the sound, unless the player is typing into a field. It
        // is read from the text typed, not the key: on an Arabic layout the
        // same key types ة, which is a letter of the puzzle, not a switch.
        if ((std::string_view(e.text.text) == "m" || std::string_view(e.text.text) == "M") &&
            !engine_->events().focused()) {
          engine_->set_sound_on(!engine_->sound_on());
          break;
        }
        // A Latin letter typed outside a field: a player with no Arabic
        // layout. The key's place gives the letter an Arabic keyboard has there.
        if (const std::string_view t(e.text.text), ar = key_place_ ? arabic_101(key_place_) : std::string_view{};
            t.size() == 1 && !ar.empty() && !engine_->events().focused()) {
          in.text_typed(std::string(ar));
          break;
        }
        in.text_typed(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            note_windowed_place();
            place_frame();
            break;
          case SDL_WINDOWEVENT_MOVED:
            settle_place();
            note_windowed_place();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            settle_place();
            break;
          case SDL_WINDOWEVENT_LEAVE: in.pointer_lost(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            in.pointer_lost();
            engine_->set_background(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            engine_->set_background(false);
            break;
          default: break;
        }
        break;
      default: break;
    }
    got = SDL_PollEvent(&e);
  }
  return any;
}

void Window::paint_bands(const uint8_t* pixels, int pitch, SDL_Surface* target) const {
  // Each side continues the frame's edge colour, softened over a few dozen
  // rows so that shapes touching the edge do not run on as stripes.
  constexpr int kSoften = 48;
  const auto edge = [&](int y, int x) {
    return reinterpret_cast<const uint32_t*>(pixels + size_t(y) * size_t(pitch))[x];
  };
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 0 : frame_.w - 1;
    long sum[3] = {0, 0, 0};
    int n = 0;
    const auto add = [&](int y, int sign) {
      const uint32_t c = edge(y, x);
      sum[0] += sign * long((c >> 16) & 0xff);
      sum[1] += sign * long((c >> 8) & 0xff);
      sum[2] += sign * long(c & 0xff);
      n += sign;
    };
    for (int y = 0; y < std::min(kSoften, frame_.h); ++y) add(y, 1);
    for (int y = 0; y < frame_.h; ++y) {
      if (y + kSoften < frame_.h) add(y + kSoften, 1);
      if (y - kSoften - 1 >= 0) add(y - kSoften - 1, -1);
      SDL_Rect band = side == 0 ? SDL_Rect{0, frame_.y + y, frame_.x, 1}
                                : SDL_Rect{frame_.x + frame_.w, frame_.y + y, target->w - frame_.x - frame_.w, 1};
      SDL_FillRect(target, &band,
                   SDL_MapRGB(target->format, uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n)));
    }
  }
}

void Window::drop_canvas() {
  if (canvas_cr_) cairo_destroy(canvas_cr_);
  if (canvas_) cairo_surface_destroy(canvas_);
  if (copy_) SDL_FreeSurface(copy_);
  canvas_cr_ = nullptr;
  canvas_ = nullptr;
  copy_ = nullptr;
  canvas_target_ = nullptr;
}

bool Window::make_canvas(SDL_Surface* target) {
  drop_canvas();
  const Uint32 format = target->format->format;
  const bool direct = !SDL_MUSTLOCK(target) && target->pitch % 4 == 0 &&
                      (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
  if (direct) {
    auto* origin = static_cast<unsigned char*>(target->pixels) + size_t(frame_.y) * size_t(target->pitch) +
                   size_t(frame_.x) * 4;
    canvas_ = cairo_image_surface_create_for_data(
        origin, format == SDL_PIXELFORMAT_ARGB8888 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, frame_.w, frame_.h,
        target->pitch);
  } else {
    canvas_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame_.w, frame_.h);
    copy_ = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(canvas_), frame_.w, frame_.h, 32,
                                               cairo_image_surface_get_stride(canvas_), SDL_PIXELFORMAT_ARGB8888);
    // Every frame is opaque: a plain copy, no blending.
    if (copy_) SDL_SetSurfaceBlendMode(copy_, SDL_BLENDMODE_NONE);
  }
  if (cairo_surface_status(canvas_) != CAIRO_STATUS_SUCCESS || (!direct && !copy_)) {
    log_error("window: no surface to draw into");
    drop_canvas();
    return false;
  }
  canvas_cr_ = cairo_create(canvas_);
  canvas_target_ = target;
  canvas_pixels_ = target->pixels;
  canvas_frame_ = frame_;
  return true;
}

bool Window::present(cairo_surface_t* first) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return false;
  if (target->w != surface_w_ || target->h != surface_h_) place_frame();
  bool full = exposed_;
  // SDL makes the window surface anew on some window changes; its pixels may
  // move even when the surface's address and size do not.
  if (!canvas_ || canvas_target_ != target || canvas_pixels_ != target->pixels ||
      !SDL_RectEquals(&canvas_frame_, &frame_)) {
    if (!make_canvas(target)) return false;
    full = true;
  }
  // A picture painted ahead for a frame of this size, in the canvas's own
  // pixel format, is what the renderer would paint here now: it is copied as
  // it is, and the renderer goes on from it. Any other picture is of no use.
  const bool fits = first && cairo_image_surface_get_width(first) == frame_.w &&
                    cairo_image_surface_get_height(first) == frame_.h && !copy_ &&
                    cairo_image_surface_get_format(first) == cairo_image_surface_get_format(canvas_);
  if (first && !fits) {
    log_info("the first frame painted ahead does not fit the window; painted again for " + std::to_string(frame_.w) +
             " x " + std::to_string(frame_.h));
    engine_->layout_pass();  // laid out for the frame the window has
  }
  std::vector<PxRect> whole;
  if (fits) {
    cairo_save(canvas_cr_);
    cairo_set_operator(canvas_cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(canvas_cr_, first, 0, 0);
    cairo_paint(canvas_cr_);
    cairo_restore(canvas_cr_);
    whole.push_back({0, 0, double(frame_.w), double(frame_.h)});
    full = true;
  }
  // One walk of the tree tells what changed and paints just that.
  const std::vector<PxRect>& changed =
      fits ? whole : renderer_->draw_changes(*engine_, canvas_cr_, frame_.w, frame_.h, full);
  exposed_ = false;
  if (changed.empty()) return false;  // a frame that changed nothing costs one walk and no pixels
  cairo_surface_flush(canvas_);
  updated_.clear();
  for (const PxRect& r : changed) {
    SDL_Rect part{int(r.x), int(r.y), int(r.w), int(r.h)};
    if (copy_) {
      SDL_Rect at{frame_.x + part.x, frame_.y + part.y, part.w, part.h};
      SDL_BlitSurface(copy_, &part, target, &at);
    }
    updated_.push_back({frame_.x + part.x, frame_.y + part.y, part.w, part.h});
  }
  if (frame_.x > 0) {
    const auto* pixels = cairo_image_surface_get_data(canvas_);
    paint_bands(pixels, cairo_image_surface_get_stride(canvas_), target);
    full = true;
  }
  if (full)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, updated_.data(), int(updated_.size()));
  // On the steady clock too, so that a watcher outside can time a start or
  // a scene change against its own.
  const auto now = std::chrono::steady_clock::now();
  const auto clock_ms = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
  if (!presented_once_) {
    presented_once_ = true;
    const auto ms = std::chrono::duration<double, std::milli>(now - created_).count();
    log_info("first frame presented " + std::to_string(int(ms)) + " ms after the window was asked for (steady clock " +
             std::to_string(clock_ms) + " ms)");
  }
  if (engine_->active_scene() != presented_scene_) {
    presented_scene_ = engine_->active_scene();
    log_info("scene " + presented_scene_ + " first presented (steady clock " + std::to_string(clock_ms) + " ms)");
  }
  return true;
}

void Window::run(int frames, FirstFrame first, const std::function<void()>& after_first) {
  using clock = std::chrono::steady_clock;
  // A screen that has not changed for a second, with no input, is stepped at
  // a slower pace; input or any change brings back the full frame rate at once.
  constexpr int kIdleAfterFrames = 30;
  constexpr int kIdleFrameRate = 10;
  // A screen that found nothing due when it last woke sleeps on for up to
  // this long, or until its next timer or delay: input still wakes it at once.
  constexpr auto kRestPeriod = std::chrono::seconds(1);
  int idle_frames = 0;
  bool rested = false;
  auto last = first.picture ? first.stepped : clock::now();
  for (int n = 0; !closed_ && !engine_->app().quit_requested() && (frames <= 0 || n < frames); ++n) {
    // In the background the game steps at the idle pace too: its time stands still.
    const bool idle = idle_frames >= kIdleAfterFrames || engine_->background();
    const int fps = idle ? kIdleFrameRate : std::max(1, engine_->app().target_frame_rate());
    std::chrono::microseconds period = rested ? kRestPeriod : std::chrono::microseconds(1000000 / fps);
    // A still screen still wakes in time for a delay that ends (the map's
    // start effect) or a timer, so the change it brings is not late.
    if (idle && !engine_->background()) {
      const double wake = engine_->seconds_to_next_wake(1.0) + 0.001;
      period = std::min(period, std::chrono::microseconds(std::max<long long>(0, (long long)(wake * 1e6))));
    }
    const auto due = last + period;
    bool input = false;
    // Wait out the frame without dropping events; an idle screen answers input
    // at once. The first frame is not waited for: the player sees the game as
    // soon as the window is there.
    while (!closed_ && n > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - clock::now()).count();
      input = handle_events(int(std::max<long long>(0, left))) || input;
      if (left <= 0 || (idle && input)) break;
    }
    if (n == 0) input = handle_events(0);
    bool changed = false;
    if (n == 0 && first.picture) {
      // The first frame was stepped when its picture was painted.
      changed = present(first.picture.get());
      first.picture.reset();
    } else {
      const auto t = clock::now();
      const float elapsed = std::chrono::duration<float>(t - last).count();
      const float dt = std::min(0.1f, elapsed);
      last = t;
      const bool after_rest = rested;
      rested = idle && !input && !engine_->frame_due(elapsed);
      if (rested) {
        // A still screen with nothing due: no walk of the tree, nothing drawn
        // (unless the window system lost the picture). Game time goes on.
        engine_->rest(elapsed);
        changed = exposed_ && present();
      } else {
        // After a long rest only the last moment is a frame: what came due
        // (a timer) comes at its time, and nothing jumps.
        if (after_rest && elapsed > dt) engine_->rest(elapsed - dt);
        engine_->frame(dt);
        changed = present();
      }
    }
    idle_frames = input || changed ? 0 : idle_frames + 1;
    if (n == 0 && after_first) after_first();
  }
}

}  // namespace lumo

/* The yardstick for the game's window: the least an SDL2 program can do to
 * put a 414 x 896 window on the screen through the window surface, as the
 * game does. It logs the first presented frame on the same clock as the
 * game, then, by its argument, sits in an idle event loop ("idle") or
 * repaints the whole window on every pointer motion ("motion").
 *   blank_window [idle|motion] */
#include <SDL.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

static double steady_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void paint(SDL_Window* window, Uint8 shade) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return;
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 250, 240, shade));
  SDL_UpdateWindowSurface(window);
}

int main(int argc, char** argv) {
  const int motion = argc > 1 && strcmp(argv[1], "motion") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "blank_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 414, 896, 0);
  if (!window) {
    fprintf(stderr, "blank_window: %s\n", SDL_GetError());
    return 1;
  }
  paint(window, 220);
  fprintf(stderr, "first frame presented (steady clock %f ms)\n", steady_ms());
  Uint8 shade = 220;
  for (;;) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    do {
      if (e.type == SDL_QUIT) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) paint(window, shade);
      if (motion && e.type == SDL_MOUSEMOTION) paint(window, ++shade);
    } while (SDL_PollEvent(&e));
  }
}

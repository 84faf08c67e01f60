// The floor for the desktop figures: an empty SDL window with the renderer the book asks for,
// holding one window-sized texture that it draws every frame. Prints the time from its start to
// its first present, then presents at about 60 frames a second until it is closed.
//
//   bench_empty_window [WxH]   (default 1024x768)
#include <SDL.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  const Uint64 started = SDL_GetPerformanceCounter();
  int w = 1024, h = 768;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("Empty window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                           SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
  if (!r) return 1;
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
  bool running = true;
  for (Uint64 frame = 0; running; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
    if (frame == 0) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency();
      std::printf("empty window: %s renderer, first present after %.0f ms\n", info.name, ms);
      std::fflush(stdout);
    }
    SDL_Delay(16);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

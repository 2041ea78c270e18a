// A bare SDL2 program that shows the game's first picture through SDL's own
// OpenGL renderer: the peer of the game's first frame in
// bench/idle_splash.sh. It starts SDL's video, opens an 800 x 600 window,
// makes the OpenGL renderer, decodes the picture (the file named on the
// command line) with libpng, shows it in the middle of the window on black,
// prints "The first frame is on screen." and then idles, waking every 16 ms
// for the window's events, until it is stopped.
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sdl_first_frame picture.png\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window
        = SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!renderer || !png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "no renderer or no picture: %s\n", SDL_GetError());
        return 1;
    }
    // Blue, green, red, alpha in memory: SDL's ARGB words.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    SDL_Texture* texture
        = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_ShowWindow(window);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect place { (800 - width) / 2, (600 - height) / 2, width, height };
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
    std::printf("The first frame is on screen.\n");
    std::fflush(stdout);
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            running = running && event.type != SDL_QUIT;
        SDL_Delay(16);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlContext.h"

#include <epoxy/gl.h>

#include "stb_image_write.h"
// Built into libstb, though the header declares it only with the implementation.
STBIWDEF unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes, int x, int y, int n,
                                              int* out_len);

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {
// Once a GL driver is loaded it stays loaded: SDL would unload and reload it for every window
// (tests open many), and a driver unloaded at exit leaves its allocations unaccounted for.
int pinGlLibrary(dl_phdr_info* info, std::size_t, void*) {
    const char* path = info->dlpi_name;
    if (!path || !*path) return 0;
    const char* file = std::strrchr(path, '/');
    file = file ? file + 1 : path;
    const bool gl = std::strstr(file, "_dri") || std::strncmp(file, "libEGL", 6) == 0 ||
                    std::strncmp(file, "libGL", 5) == 0 || std::strncmp(file, "libLLVM", 7) == 0 ||
                    std::strncmp(file, "libgallium", 10) == 0;
    if (gl) dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // a reference we never drop
    return 0;
}

void pinGlLibraries() { dl_iterate_phdr(pinGlLibrary, nullptr); }
}  // namespace

struct Window::SdlVideo {
    bool up = false;
    explicit SdlVideo(bool offscreen) {
        // An offscreen run never needs a display: ask SDL for its offscreen driver unless the
        // environment already chose one.
        if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
        if (!up) logf("window: SDL video does not start: {}", SDL_GetError());
    }
    ~SdlVideo() {
        if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

namespace {
// The game's mark as the window's icon (the same as packaging/zorvik.svg): an orange wheel on
// the menu's blue, drawn here so the window needs no image file.
void setWindowIcon(SDL_Window* w) {
    constexpr int n = 64;
    std::vector<std::uint32_t> pixels(n * n);
    auto rgba = [](int r, int g, int b, int a) {
        return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
               static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(a);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 256.f - 128.f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 256.f - 128.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float cornerX = std::max(std::abs(dx) - 72.f, 0.f), cornerY = std::max(std::abs(dy) - 72.f, 0.f);
            const bool inTile =
                std::abs(dx) <= 120.f && std::abs(dy) <= 120.f && cornerX * cornerX + cornerY * cornerY <= 48.f * 48.f;
            std::uint32_t c = 0;
            if (inTile) {
                const float t = (dy + 120.f) / 240.f;  // the tile's blue darkens downwards
                c = rgba(static_cast<int>(0x2F + (0x16 - 0x2F) * t), static_cast<int>(0x4F + (0x21 - 0x4F) * t),
                         static_cast<int>(0xD0 + (0x5E - 0xD0) * t), 255);
            }
            if (r <= 84.f) c = rgba(0xFF, 0x8C, 0x1A, 255);
            if (r <= 60.f) c = rgba(0xFF, 0xF4, 0xE6, 255);
            if (r <= 44.f) c = rgba(0xFF, 0x8C, 0x1A, 255);
            if (r <= 16.f) c = rgba(0xFF, 0xF4, 0xE6, 255);
            pixels[static_cast<std::size_t>(y * n + x)] = c;
        }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!icon) return;
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    auto video = std::make_unique<SdlVideo>(config.offscreen);
    if (!video->up) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(config.width, 1), std::max(config.height, 1), flags);
    if (!w) {
        logf("window: cannot be created: {}", SDL_GetError());
        return nullptr;
    }
    setWindowIcon(w);
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        logf("window: no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(w);
        return nullptr;
    }
    pinGlLibraries();
    // Vsync where the driver offers it; an offscreen run goes as fast as it can.
    SDL_GL_SetSwapInterval(config.vsync && !config.offscreen ? 1 : 0);
    return std::unique_ptr<Window>(new Window(config, std::move(video), w, ctx));
}

Window::Window(const WindowConfig& config, std::unique_ptr<SdlVideo> video, SDL_Window* window, SDL_GLContext context)
    : config_(config), video_(std::move(video)), window_(window), context_(context), generation_(GlContext::begin()) {}

Window::~Window() {
    GlContext::end(generation_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::refreshSizes(Input& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    bridge_.setSizes({w, h}, pixelSize(), input);
}

bool Window::pumpEvents(Input& input) {
    refreshSizes(input);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (bridge_.translate(e, input)) {
        case SdlInputBridge::Action::Quit: open = false; break;
        case SdlInputBridge::Action::ToggleFullscreen: toggleFullscreen(); break;
        case SdlInputBridge::Action::Resized: refreshSizes(input); break;
        case SdlInputBridge::Action::None: break;
        }
    }
    return open;
}

void Window::present() {
    // With no display there is no real swap to end the frame, and the software renderer
    // would keep queueing frames (and their buffer copies) without end: finish it here.
    if (config_.offscreen) glFinish();
    SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
    if (config_.offscreen) return;
    const Uint32 mode = fullscreen_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, mode) != 0) {
        logf("window: fullscreen switch refused: {}", SDL_GetError());
        return;
    }
    fullscreen_ = !fullscreen_;
}

bool Window::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    size = pixelSize();
    if (size.x <= 0 || size.y <= 0) return false;
    const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    rgba.resize(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom to top; images top to bottom.
    for (std::size_t y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * w * 4),
                         rgba.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4));
    return glGetError() == GL_NO_ERROR;
}

bool Window::writePng(const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    if (!readPixels(rgba, size)) {
        logf("screenshot: cannot read the frame for {}", path);
        return false;
    }
    // Opaque output: the alpha channel is whatever blending left, not meant for viewers.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Encode first, then write and check every byte: a full disk must not pass for a picture.
    int length = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> png(
        stbi_write_png_to_mem(rgba.data(), size.x * 4, size.x, size.y, 4, &length), std::free);
    if (!png) {
        logf("screenshot: cannot encode {}", path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logf("screenshot: cannot open {}: {}", path, std::strerror(errno));
        return false;
    }
    const bool written =
        std::fwrite(png.get(), 1, static_cast<std::size_t>(length), f) == static_cast<std::size_t>(length);
    const int flushError = std::fflush(f) != 0 ? errno : 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || flushError != 0 || !closed) {
        logf("screenshot: cannot write {} in full ({})", path, std::strerror(flushError ? flushError : errno));
        return false;
    }
    return true;
}

}  // namespace engine

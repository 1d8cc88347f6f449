/*
 * Averages the frame rate and draws a text panel as one list of coloured screen triangles. draw()
 * rebuilds tris_ on each visible call: the panel first, then every line of text through addText,
 * which turns font quads into triangles. quads_ is scratch space that must have its size before
 * addText runs, and draw() sees to that.
 */
#include "engine/render/FrameOverlay.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_easy_font.h"
#pragma GCC diagnostic pop

#include <fmt/format.h>

#include <cstring>

namespace engine {

namespace {
constexpr float kScale = 2.f;        // stb_easy_font's glyphs are tiny at 1:1
constexpr float kLineHeight = 12.f;  // in font units
constexpr glm::vec4 kPanel{0.f, 0.f, 0.f, 0.55f};
constexpr glm::vec4 kInk{1.f, 1.f, 0.6f, 1.f};
}  // namespace

FrameOverlay::FrameOverlay() = default;

void FrameOverlay::addFrame(float seconds) {
    windowSeconds_ += seconds;
    ++windowFrames_;
    // Divides frames by time instead of averaging rates: 30 frames in 0.5 s give 60. Until the
    // next window fills, fps_ keeps its last value.
    if (windowSeconds_ >= 0.5) {
        fps_ = windowFrames_ / windowSeconds_;
        windowSeconds_ = 0;
        windowFrames_ = 0;
    }
}

void FrameOverlay::addText(const char* text, float x, float yFromTop, int height, float scale) {
    // stb_easy_font writes quads of 4 vertices (x, y, z, rgba8) with y growing downwards.
    const int n =
        stb_easy_font_print(0, 0, const_cast<char*>(text), nullptr, quads_.data(), static_cast<int>(quads_.size()));
    struct V {
        float x, y, z;
        unsigned char c[4];
    };
    // n counts quads, not vertices, and V has to match the font's vertex layout byte for byte.
    const auto* v = reinterpret_cast<const V*>(quads_.data());
    auto at = [&](const V& p) {
        // Flips y to count up from the bottom: at height 600, yFromTop 30, scale 2 and p.y 5 give
        // 600 - (30 + 10) = 560.
        return ScreenVertex{{x + p.x * scale, static_cast<float>(height) - (yFromTop + p.y * scale)}, kInk};
    };
    for (int q = 0; q < n; ++q) {
        const V* c = v + q * 4;
        tris_.push_back(at(c[0]));
        tris_.push_back(at(c[1]));
        tris_.push_back(at(c[2]));
        tris_.push_back(at(c[0]));
        tris_.push_back(at(c[2]));
        tris_.push_back(at(c[3]));
    }
}

void FrameOverlay::draw(SceneRenderer& renderer, const PhaseTimes& phases, int width, int height) {
    if (!visible) return;
    // Room for the text the first time the overlay is shown: most runs never show it.
    if (quads_.empty()) {
        tris_.reserve(8192);
        quads_.resize(64 * 1024);
    }
    tris_.clear();
    const int lines = 2 + PhaseTimes::Count;
    // The extra 12 pixels are a margin of 6 above and below the text; y starts at 6 to match.
    const float panelW = 250.f, panelH = (lines * kLineHeight) * kScale + 12.f;
    const float top = static_cast<float>(height);
    const ScreenVertex a{{0, top}, kPanel}, b{{panelW, top}, kPanel}, c{{panelW, top - panelH}, kPanel},
        d{{0, top - panelH}, kPanel};
    // Goes in before the text so that the ink lands over the panel.
    tris_.insert(tris_.end(), {a, b, c, a, c, d});
    float y = 6.f;
    double total = 0;
    for (double ms : phases.ms) total += ms;
    // Shared by all lines, so each result must be used before the next write. Text is cut at 95
    // characters to leave room for the terminator.
    char text[96];
    // Formatted into a fixed buffer: drawing the overlay allocates nothing.
    auto write = [&text]<typename... Args>(fmt::format_string<Args...> f, Args&&... args) {
        *fmt::format_to_n(text, sizeof text - 1, f, std::forward<Args>(args)...).out = '\0';
        return text;
    };
    addText(write("{:.0f} fps  frame {:.2f} ms", fps_, total), 8.f, y, height, kScale);
    const RenderStats& s = renderer.stats();
    y += kLineHeight * kScale;
    addText(write("{} draws  {} meshes", s.drawCalls, s.instances), 8.f, y, height, kScale);
    for (int p = 0; p < PhaseTimes::Count; ++p) {
        y += kLineHeight * kScale;
        addText(write("{:<9}{:7.2f} ms", PhaseTimes::name(p), phases.ms[static_cast<std::size_t>(p)]), 8.f, y, height,
                kScale);
    }
    renderer.drawScreenTriangles(tris_, width, height);
}

}  // namespace engine

// Renders the UI gallery to PNG files for looking at, when asked:
//   ZORVIK_UI_SHOT=/tmp/gallery.png [ZORVIK_UI_SHOT_SIZES=2520x1080,2048x1536] zorvik_tests
//   --gtest_filter='UiGalleryShot*'
// Extra sizes are written next to the first file with the size in the name.
#include "UiGlFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "scenes/screens/UiGalleryScene.h"

#include <cstdio>
#include <sstream>

namespace {

struct ShotSize {
    int w, h;
};

// The default 1280x720 comes first, so there is one size to draw even when the variable is unset.
// Items that do not parse as two positive numbers are dropped: "800x600,abc,0x5" adds just
// 800x600.
std::vector<ShotSize> requestedSizes() {
    std::vector<ShotSize> sizes{{1280, 720}};
    const char* extra = std::getenv("ZORVIK_UI_SHOT_SIZES");
    std::stringstream in(extra ? extra : "");
    std::string item;
    while (std::getline(in, item, ',')) {
        ShotSize s{};
        if (std::sscanf(item.c_str(), "%dx%d", &s.w, &s.h) == 2 && s.w > 0 && s.h > 0) sizes.push_back(s);
    }
    return sizes;
}

// Puts the size before the extension: /tmp/gallery.png at 2048x1536 becomes
// /tmp/gallery-2048x1536.png. A base without a dot gets the suffix at its end.
std::string pathFor(const std::string& base, const ShotSize& s, bool first) {
    if (first) return base;
    const auto dot = base.rfind('.');
    const std::string suffix = "-" + std::to_string(s.w) + "x" + std::to_string(s.h);
    return dot == std::string::npos ? base + suffix : base.substr(0, dot) + suffix + base.substr(dot);
}

class UiGalleryShot : public UiGlFixture {};

TEST_F(UiGalleryShot, WritesTheGalleryAsPng) {
    const char* base = std::getenv("ZORVIK_UI_SHOT");
    if (!base) GTEST_SKIP() << "set ZORVIK_UI_SHOT=path.png to render the gallery";
    engine::Engine e;
    e.loadSceneFrom(scenes::kUiGalleryScene, scenes::buildUiGalleryScene);
    engine::ui::EventSystem events;
    engine::ui::UiRenderer renderer;
    const auto sizes = requestedSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Replaces the framebuffer and clears it, so a shot holds nothing of the one before. The
        // event system is then given the same size, ahead of the click that is aimed in screen
        // pixels.
        resize(sizes[i].w, sizes[i].h, {0.02f, 0.03f, 0.1f, 1.f});
        events.setScreenSize(sizes[i].w, sizes[i].h);
        // Done on the first pass alone: the scene is not reloaded between sizes, and typing again
        // would add to the name.
        if (i == 0) {
            // Type a name so the shot shows the field in use, caret and all.
            auto* field = engine::GameObject::find("NameField");
            ASSERT_NE(field, nullptr);
            const glm::vec2 at = engine::ui::EventSystem::screenCenterOf(*field);
            events.pointerDown(0, at);
            events.pointerUp(0, at);
            events.textInput("Mika");
        }
        // Runs the scene for one frame after the input and the new size, so both can take effect
        // before the draw.
        e.frame(1.f / 60.f);
        ASSERT_TRUE(renderer.draw(sizes[i].w, sizes[i].h));
        const std::string path = pathFor(base, sizes[i], i == 0);
        ASSERT_TRUE(writePng(path)) << path;
        std::printf("ui gallery %dx%d: %s (%zu batches, %zu vertices)\n", sizes[i].w, sizes[i].h, path.c_str(),
                    renderer.lastBatchCount(), renderer.lastVertexCount());
    }
}

}  // namespace

/*
 * Turns the pages with one endless routine, launched by start or by a later wake. page_ is both
 * the index showing and the sign that turning has begun.
 */
#include "bike/PowerParticleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace bike {

namespace {
engine::Routine flipPages(engine::Ref<PowerParticleHandler> book) {
    // The Ref is tested again after every wait, so the routine ends once the component is gone.
    while (book) {
        book->turnPage();
        co_await engine::seconds(PowerParticleHandler::frameSeconds);
        co_await engine::nextFrame();
    }
}
}  // namespace

void PowerParticleHandler::start() { startTurning(); }

// Woken again after it has turned (start has run): the book opens at its first page again.
void PowerParticleHandler::onEnable() {
    // Still -1 on the first enable, before start: launching here as well would set two routines
    // turning the same book.
    if (page_ < 0) return;
    page_ = -1;
    startTurning();
}

void PowerParticleHandler::startTurning() {
    if (!mat.empty()) startRoutine(flipPages(this), "flip");
}

void PowerParticleHandler::holdFlipFrames(std::vector<engine::Routine>& held, int count) {
    for (int i = 0; i < count; ++i) held.push_back(flipPages(nullptr));
}

void PowerParticleHandler::ownMaterial() {
    if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->material();
}

void PowerParticleHandler::turnPage() {
    if (mat.empty()) return;
    // From -1 the first turn gives 0; with three textures, page 2 is followed by 0.
    page_ = (page_ + 1) % static_cast<int>(mat.size());
    if (auto* renderer = getComponent<engine::MeshRenderer>())
        if (engine::Material* m = renderer->material()) m->texture = mat[static_cast<std::size_t>(page_)];
}

}  // namespace bike

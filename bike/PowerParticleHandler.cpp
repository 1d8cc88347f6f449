#include "bike/PowerParticleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace bike {

namespace {
engine::Routine flipPages(engine::Ref<PowerParticleHandler> book) {
    while (book) {
        book->turnPage();
        co_await engine::seconds(PowerParticleHandler::frameSeconds);
        co_await engine::nextFrame();
    }
}
}  // namespace

void PowerParticleHandler::start() {
    if (!mat.empty()) startRoutine(flipPages(this), "flip");
}

void PowerParticleHandler::turnPage() {
    if (mat.empty()) return;
    page_ = (page_ + 1) % static_cast<int>(mat.size());
    if (auto* renderer = getComponent<engine::MeshRenderer>())
        if (engine::Material* m = renderer->material()) m->texture = mat[static_cast<std::size_t>(page_)];
}

}  // namespace bike

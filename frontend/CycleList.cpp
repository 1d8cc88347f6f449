/*
 * Gives bounds-checked access to the model list, so an index outside it yields null.
 */
#include "frontend/CycleList.h"

namespace frontend {

engine::GameObject* CycleList::model(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return Cycles[static_cast<std::size_t>(index)].get();
}

}  // namespace frontend

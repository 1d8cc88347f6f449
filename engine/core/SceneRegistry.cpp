/*
 * Keeps scene builders in one map keyed by name, which every method reaches through table().
 */
#include "engine/core/SceneRegistry.h"

namespace engine {

// The static is built on first use, so add() also works from another file's static initialisers.
std::map<std::string, SceneRegistry::Builder>& SceneRegistry::table() {
    static std::map<std::string, Builder> t;
    return t;
}

// A second add under the same name replaces the earlier builder.
void SceneRegistry::add(const std::string& name, Builder build) { table()[name] = std::move(build); }

bool SceneRegistry::has(const std::string& name) { return table().count(name) != 0; }

const SceneRegistry::Builder* SceneRegistry::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [n, b] : table()) out.push_back(n);
    return out;
}

}  // namespace engine

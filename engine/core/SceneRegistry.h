#pragma once
// Scenes are built by code and registered by name:
//   SceneRegistry::add("ClassicRaceMode", [] { buildClassicRace(); });
// A builder creates the scene's objects with GameObject::create; their awake/onEnable run
// after the builder returns.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneRegistry {
public:
    using Builder = std::function<void()>;
    static void add(const std::string& name, Builder build);
    static bool has(const std::string& name);
    static const Builder* find(const std::string& name);
    static std::vector<std::string> names();

private:
    static std::map<std::string, Builder>& table();
};

}  // namespace engine

/*
 * Maps resource paths to builder functions in one function-local registry, created on first use.
 * Instantiate looks the path up, runs the builder inside an engine build batch and attaches the
 * result to the parent before the batch closes.
 */
#include "platform/core/templates.hpp"

#include <map>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace zen {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> r;
    return r;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) { Registry()[std::move(path)] = std::move(builder); }
bool Templates::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }
void Templates::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

// The registry is an ordered map, so the paths come out sorted.
std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        LogError("Template not found: " + std::string(path));
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject* o = it->second();
    // Parenting happens before EndBuild so the object is already in place when the batch ends.
    // Passing false keeps the builder's local values, now read relative to the parent. A builder
    // that returns null gets no parent, and the null is passed on.
    if (o && parent) o->transform().SetParent(&parent->transform(), false);
    e.EndBuild();
    return o;
}

}  // namespace zen

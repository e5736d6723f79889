/*
 * Keeps one process-wide ordered list of layer names and converts between a name and its position
 * in it. A lookup reads the list as it is now, so an index taken before Set or Reset may mean
 * another layer afterwards.
 */
#include "platform/render/sorting_layers.hpp"

#include <algorithm>
#include <set>

#include "platform/core/log.hpp"

namespace zen {
namespace {
const std::vector<std::string> kDefault{"Background", "Default", "Track", "Player", "Fx", "Foreground"};
std::vector<std::string>& names() {
    static std::vector<std::string> n = kDefault;
    return n;
}
// Names already reported; Set and Reset leave it alone, so a name warns at most once per run.
std::set<std::string, std::less<>>& warned() {
    static std::set<std::string, std::less<>> w;
    return w;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return names(); }

void SortingLayers::Set(std::vector<std::string> list) {
    // Inserting in front shifts the rest: {"A", "B"} becomes {"Default", "A", "B"}, and "A" moves
    // to index 1.
    if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
    names() = std::move(list);
}

void SortingLayers::Reset() { names() = kDefault; }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& n = names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    if (!warned().count(name)) {
        warned().insert(std::string(name));
        LogWarning("Unknown sorting layer \"" + std::string(name) + "\", drawing it on \"Default\"");
    }
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == "Default") return static_cast<int>(i);
    return 0;
}

std::string SortingLayers::NameOf(int index) {
    const auto& n = names();
    if (index < 0 || index >= static_cast<int>(n.size())) return "Default";
    return n[static_cast<std::size_t>(index)];
}

}  // namespace zen

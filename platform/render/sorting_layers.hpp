#pragma once
// Named drawing layers of the world, drawn in list order (later layers on top).
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class SortingLayers {
public:
    /// Default list: "Background", "Default", "Track", "Player", "Fx", "Foreground".
    static const std::vector<std::string>& Names();
    /// Replaces the list (scenes that need other names); "Default" is added when absent.
    static void Set(std::vector<std::string> names);
    static void Reset();
    /// Index of a layer name; an unknown name logs one warning and answers the "Default" index.
    static int IndexOf(std::string_view name);
    static std::string NameOf(int index);
};

}  // namespace zen

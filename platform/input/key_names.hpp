#pragma once
// Short lower-case names of keys ("space", "enter", "f", "7", "left"), for stored settings,
// scripts and labels.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key_code.hpp"

namespace zen {

class KeyNames {
public:
    /// The key's name; empty for KeyCode::None and KeyCode::Count.
    static std::string_view Name(KeyCode key);
    /// The key with that name (case does not matter); nothing for an unknown name.
    static std::optional<KeyCode> Parse(std::string_view name);
    /// The name as a label reads it: "Space", "Enter", "F", "Left".
    static std::string Label(KeyCode key);
};

}  // namespace zen

/*
 * Maps keys to names and back through one table indexed by the key's number. Lookup by key is a
 * bounds-checked index; lookup by name lower-cases the input and scans the table. Slot 0 has an
 * empty name and is left out both ways.
 */
#include "platform/input/key_names.hpp"

#include <array>
#include <cctype>

namespace zen {
namespace {

constexpr int kCount = static_cast<int>(KeyCode::Count);

// In the order of KeyCode.
constexpr std::array<std::string_view, kCount> kNames = {
    "",       "space", "enter", "keypad-enter", "escape", "back", "backspace", "tab", "f1", "f2", "f3", "f4",
    "f5",     "f6",    "f7",    "f8",           "f9",     "f10",  "f11",       "f12", "left", "right", "up",
    "down",   "backquote", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
    "g",      "h",     "i",     "j",            "k",      "l",    "m",         "n",   "o",  "p",  "q",  "r",
    "s",      "t",     "u",     "v",            "w",      "x",    "y",         "z"};
// Spot checks at compile time: a name added or dropped ahead of either position shifts the table
// and stops the build. Two names swapped elsewhere would still pass.
static_assert(kNames[static_cast<int>(KeyCode::Z)] == "z", "key names follow KeyCode");
static_assert(kNames[static_cast<int>(KeyCode::Alpha0)] == "0", "key names follow KeyCode");

}  // namespace

std::string_view KeyNames::Name(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<KeyCode> KeyNames::Parse(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 1; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == lower) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string KeyNames::Label(KeyCode key) {
    std::string s(Name(key));
    // Only the first character is raised, so "keypad-enter" reads "Keypad-enter"; a key without a
    // name gives an empty label.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace zen

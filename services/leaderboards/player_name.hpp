#pragma once
// The name a player signs in with on the local games service: any UTF-8 text (right-to-left
// scripts too) of at most 24 characters, kept as typed. Control characters and bytes that are not
// UTF-8 are dropped; a longer name is cut at a character boundary.
#include <string>
#include <string_view>

class PlayerName {
public:
    static constexpr int kMaxCharacters = 24;

    /// The name as it is stored and shown.
    static std::string Clean(std::string_view typed);
    /// A name to sign in with: not empty and not only spaces once cleaned.
    static bool IsUsable(std::string_view cleaned);
    /// Characters (code points) of valid UTF-8 text.
    static int CountCharacters(std::string_view utf8);
    /// `utf8` without its last character (the editor's backspace).
    static std::string DropLastCharacter(std::string_view utf8);
};

/*
 * Turns typed bytes into a storable name and offers the small UTF-8 helpers that editing it needs.
 * Clean walks the text through Decode, which validates one sequence at a time, while counting and
 * backspacing look just at lead bytes and so rely on text that is already valid.
 */
#include "services/leaderboards/player_name.hpp"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when it is not one.
std::size_t Decode(std::string_view s, std::size_t i, char32_t* cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    // C0 and C1 could only start overlong forms, and bytes above F4 would pass U+10FFFF, so
    // neither is a lead byte. Example: E2 82 AC has n = 3 and c = 2, then 0x82, then 0x20AC, the
    // euro sign.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *cp = c;
    return n;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

}  // namespace

std::string PlayerName::Clean(std::string_view typed) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < typed.size() && count < kMaxCharacters;) {
        char32_t c = 0;
        const std::size_t n = Decode(typed, i, &c);
        if (n == 0) {
            // Skipping a single byte lets a valid character right after a stray byte survive.
            ++i;  // not UTF-8: dropped
            continue;
        }
        if (!IsControl(c)) {
            out.append(typed.substr(i, n));
            // Dropped control characters do not use up the limit of 24.
            ++count;
        }
        i += n;
    }
    return out;
}

bool PlayerName::IsUsable(std::string_view cleaned) {
    return cleaned.find_first_not_of(' ') != std::string_view::npos;
}

int PlayerName::CountCharacters(std::string_view utf8) {
    int count = 0;
    // Continuation bytes look like 10xxxxxx, so each character counts once, at its lead byte: C3
    // A9 counts 1.
    for (unsigned char ch : utf8) count += (ch & 0xC0) != 0x80;
    return count;
}

// Steps back over continuation bytes to the last lead byte and cuts there; empty text stays empty.
std::string PlayerName::DropLastCharacter(std::string_view utf8) {
    std::size_t end = utf8.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80) break;
    }
    return std::string(utf8.substr(0, end));
}

/*
 * Finds control characters with one shared pair of tests, so the quick check and the rewriting
 * loop agree on what needs an escape.
 */
#include "platform/core/visible_text.hpp"

#include <cstdio>

namespace zen {

namespace {
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
// U+0080..U+009F in UTF-8: C2 80 .. C2 9F.
bool IsC1(std::string_view s, std::size_t i) {
    // The bound is tested before the second byte is read, so a lone C2 at the end of the text is
    // not taken for a control.
    return static_cast<unsigned char>(s[i]) == 0xC2 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) >= 0x80 && static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}
void Hex(std::string& out, unsigned char c) {
    // Room for four characters and the terminator: 0x1B gives \x1B.
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}
}  // namespace

bool VisibleText::IsPlain(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsControl(static_cast<unsigned char>(text[i])) || IsC1(text, i)) return false;
    return true;
}

std::string VisibleText::Escape(std::string_view text) {
    if (IsPlain(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (IsControl(c)) Hex(out, c);
        else if (IsC1(text, i)) {
            Hex(out, c);
            // The increment consumes the second byte too: C2 9B becomes \xC2\x9B and the loop
            // resumes after it.
            Hex(out, static_cast<unsigned char>(text[++i]));
        } else out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace zen

/*
 * Puts a line of UTF-8 into display order by decoding it to code points, running fribidi over them
 * and encoding the result again. Pure ASCII and lines without a right-to-left character leave
 * early as they came, so only lines that need reordering pay for it.
 */
#include "platform/render/bidi_text.hpp"

#include <fribidi.h>

#include <vector>

namespace zen {
namespace {
// UTF-8 writes everything beyond ASCII with bytes of 0x80 and up, so a plain byte scan is enough
// to rule out right-to-left letters without decoding.
bool AllAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
std::vector<FriBidiChar> ToUnicode(std::string_view s) {
    // A code point takes at least one byte, so the byte count is room enough.
    std::vector<FriBidiChar> u(s.size() + 1);
    const FriBidiStrIndex n =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, s.data(), static_cast<FriBidiStrIndex>(s.size()), u.data());
    u.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return u;
}
}  // namespace

bool BidiText::HasRightToLeft(std::string_view line) {
    if (AllAscii(line)) return false;
    for (FriBidiChar c : ToUnicode(line))
        if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c))) return true;
    return false;
}

std::string BidiText::ToVisual(std::string_view line) {
    // Lines over 1,048,576 bytes are returned in logical order.
    if (AllAscii(line) || line.size() > 1 << 20) return std::string(line);
    std::vector<FriBidiChar> logical = ToUnicode(line);
    if (logical.empty()) return std::string(line);
    bool rtl = false;
    for (FriBidiChar c : logical)
        if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(c))) {
            rtl = true;
            break;
        }
    if (!rtl) return std::string(line);
    std::vector<FriBidiChar> visual(logical.size() + 1);
    // A neutral base lets fribidi take the paragraph direction from the first strongly directed
    // letter.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // log2vis also joins Arabic letters into their presentation forms.
    if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &base, visual.data(), nullptr,
                         nullptr, nullptr))
        return std::string(line);
    // Four bytes is the longest UTF-8 sequence; the extra one holds the terminating zero, which
    // the resize below cuts off.
    std::string out(logical.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, visual.data(), static_cast<FriBidiStrIndex>(logical.size()), out.data());
    out.resize(bytes < 0 ? 0 : static_cast<std::size_t>(bytes));
    // Shaping may leave zero-width joiner marks removed as U+FEFF placeholders; drop them.
    std::string clean;
    clean.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i + 2 < out.size() && static_cast<unsigned char>(out[i]) == 0xEF &&
            static_cast<unsigned char>(out[i + 1]) == 0xBB && static_cast<unsigned char>(out[i + 2]) == 0xBF) {
            // Skips two bytes here and the third through the loop's own increment.
            i += 2;
            continue;
        }
        clean.push_back(out[i]);
    }
    return clean;
}

}  // namespace zen

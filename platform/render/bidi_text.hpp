#pragma once
// Right-to-left reordering of one line of UTF-8 text for display (fribidi): Arabic and Hebrew runs
// come out in visual order, Arabic letters in their joined forms; left-to-right text is unchanged.
#include <string>
#include <string_view>

namespace zen {

class BidiText {
public:
    /// Visual order of a single line (no line feeds). Invalid UTF-8 is returned unchanged.
    static std::string ToVisual(std::string_view logicalLine);
    /// True when the line holds any right-to-left letter.
    static bool HasRightToLeft(std::string_view line);
};

}  // namespace zen

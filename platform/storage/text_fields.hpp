#pragma once
// Splitting and unescaping for the tab-separated text files the game ships (catalogues, charts,
// the localisation table): one implementation so every reader cuts cells the same way.
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class TextFields {
public:
    /// Every piece between separators, empty ones included; "a\t\tb" gives three, "" gives one.
    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> out;
        std::size_t start = 0;
        while (true) {
            const std::size_t at = text.find(separator, start);
            if (at == std::string_view::npos) {
                out.push_back(text.substr(start));
                return out;
            }
            out.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }

    /// Each backslash followed by the letter n becomes a line break; everything else stays.
    static std::string UnescapeLineBreaks(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                out.push_back('\n');
                ++i;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
};

}  // namespace zen

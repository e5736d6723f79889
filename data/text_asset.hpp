#pragma once
// A text resource already loaded: its name (resource path) and its whole text.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/resources.hpp"

namespace zen {

class TextAsset {
public:
    std::string name;
    std::string text;

    /// The text resource at `path`, or none (quietly: callers report absence their own way).
    static std::optional<TextAsset> Load(std::string_view path) {
        auto t = Resources::TryLoadText(path);
        if (!t) return std::nullopt;
        return TextAsset{std::string(path), std::move(*t)};
    }
};

}  // namespace zen

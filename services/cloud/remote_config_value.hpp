#pragma once
// One remote-configuration value as text, read in the type a caller asks for. A key with neither
// a fetched value nor a registered default reads as the empty value: 0, false or empty text.
#include <cstdint>
#include <string>

namespace zen {

enum class RemoteValueSource { Static = 0, Default = 1, Remote = 2 };

struct RemoteConfigValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    /// Whole decimal numbers only; anything else reads 0.
    std::int64_t LongValue() const;
    /// Any decimal number; anything else reads 0.
    double DoubleValue() const;
    /// "true", "1", "yes", "on" (any case) read true; everything else false.
    bool BooleanValue() const;
    const std::string& StringValue() const { return text; }
};

}  // namespace zen

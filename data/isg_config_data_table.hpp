#pragma once
// What every catalogue table offers, whatever its record type.
#include <string_view>

namespace zen {

class ISGConfigDataTable {
public:
    virtual ~ISGConfigDataTable() = default;
    virtual void LoadFromAssetPath(std::string_view path) = 0;
    virtual void Clear() = 0;
};

}  // namespace zen

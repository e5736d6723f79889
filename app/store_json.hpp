#pragma once
// The whole preference store as one JSON object (keys sorted; floats in their shortest form), as
// reports and `data dump` print it.
#include <nlohmann/json.hpp>

namespace zen::app {

class StoreJson {
public:
    static nlohmann::json Prefs();
};

}  // namespace zen::app

#pragma once
// The native side of the cross-promotion client as the provider reaches it: static methods of a
// plugin class called by name with text arguments, and event texts sent back to the client.
#include <functional>
#include <string>
#include <vector>

namespace Corvella::CrossPromotion {

class CrossPromotionPlugin {
public:
    virtual ~CrossPromotionPlugin() = default;
    /// Calls the static method `method`; answers its integer result (0 for methods without one).
    /// Throws std::runtime_error for a method the plugin does not have.
    virtual int CallStatic(const std::string& method, const std::vector<std::string>& args) = 0;
    /// Where the plugin sends its event texts (on the main thread).
    std::function<void(const std::string&)> sendEvent;
};

}  // namespace Corvella::CrossPromotion

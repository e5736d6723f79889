#pragma once
// The cross-promotion plugin classes this build carries, by class name.
#include <string>

namespace Corvella::CrossPromotion {

class CrossPromotionPlugin;

class CrossPromotionPlugins {
public:
    /// The plugin registered as `className`; by default the local plugin answers for the
    /// provider's class and nothing for any other.
    static CrossPromotionPlugin* Find(const std::string& className);
    /// Replaces the plugin of `className` (tests); null restores the default.
    static void Register(const std::string& className, CrossPromotionPlugin* plugin);
};

}  // namespace Corvella::CrossPromotion

/*
 * Finds a plugin object by class name: a registered entry wins, and otherwise the local plugin
 * answers for the provider's own class name.
 */
#include "services/promo/cross_promotion_plugins.hpp"

#include <map>

#include "services/promo/in_house_cross_promotion_android.hpp"
#include "services/promo/local_cross_promotion_plugin.hpp"

namespace Corvella::CrossPromotion {
namespace {
// Built on first use, so registering during static initialisation works. The map holds plain
// pointers and does not own the plugins; an entry has to be unregistered before its plugin is
// destroyed.
std::map<std::string, CrossPromotionPlugin*>& Registered() {
    static std::map<std::string, CrossPromotionPlugin*> m;
    return m;
}
}  // namespace

CrossPromotionPlugin* CrossPromotionPlugins::Find(const std::string& className) {
    auto it = Registered().find(className);
    if (it != Registered().end()) return it->second;
    if (className == InHouseCrossPromotionAndroid::PackageClassName) return LocalCrossPromotionPlugin::Instance();
    return nullptr;
}

void CrossPromotionPlugins::Register(const std::string& className, CrossPromotionPlugin* plugin) {
    if (plugin) {
        Registered()[className] = plugin;
    } else {
        Registered().erase(className);
    }
}

}  // namespace Corvella::CrossPromotion

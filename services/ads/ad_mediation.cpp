/*
 * Picks which mediation client the ad scripts talk to: an installed one wins, otherwise the local
 * provider stands in.
 */
#include "services/ads/ad_mediation.hpp"

#include "platform/core/engine.hpp"
#include "services/ads/local_ad_provider.hpp"

namespace zen {
namespace {
AdMediationClient* installed = nullptr;
}

AdMediationClient* AdMediation::Client() {
    if (installed) return installed;
    return LocalAdProvider::Instance();
}

LocalAdProvider* AdMediation::Local() { return installed ? nullptr : LocalAdProvider::Instance(); }

void AdMediation::Install(AdMediationClient* client) { installed = client; }

bool AdMediation::IsLive(const AdMediationClient* client) {
    if (!client) return false;
    if (client == installed) return true;
    // Instance() may create the provider, so IsNull() is asked first. The cast gives both sides
    // the same base-class pointer.
    return !LocalAdProvider::IsNull() && client == static_cast<AdMediationClient*>(LocalAdProvider::Instance());
}

}  // namespace zen

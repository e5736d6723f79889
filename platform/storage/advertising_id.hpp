#pragma once
// The device's advertising id as the ad and promotion clients read it. A desktop has none, so each
// installation makes a random one on first use and keeps it in the preference store; the
// developer console can replace it, as a phone's settings can. With tracking limited the device
// answers no id at all.
#include <string>

namespace zen {

class AdvertisingId {
public:
    /// Preference key of the stored id.
    static constexpr const char* kPrefKey = "AdvertisingId";

    /// This installation's id (36 characters, random, version-4 UUID form); empty while limited.
    static std::string Get();
    /// Replaces the id by a fresh random one and answers it.
    static std::string Reset();
    /// Tracking limited (or unavailable): Get answers empty text.
    static void SetLimited(bool limited);
    static bool limited();
};

}  // namespace zen

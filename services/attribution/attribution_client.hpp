#pragma once
// What the game needs of an install-attribution service.
#include <map>
#include <string>

namespace zen {

class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    /// The developer key is a secret: clients never log it.
    virtual void Init(const std::string& devKey, const std::string& appId, const std::string& callbackObject) = 0;
    virtual void GetConversionData(const std::string& label) = 0;
    virtual void TrackAppLaunch() = 0;
    virtual void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace zen

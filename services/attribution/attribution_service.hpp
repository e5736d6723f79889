#pragma once
// Starts the install-attribution client once per launch and sends its events.
#include <map>
#include <memory>
#include <string>

#include "services/attribution/attribution_client.hpp"
#include "services/foundation/corvella_singletons.hpp"

namespace zen {

class AttributionService : public Corvella::Utils::SingletonMono<AttributionService> {
public:
    bool IsInitSuccess = false;

    void Init(const std::string& devKey, const std::string& ituneId);
    /// Sends the event with {"af_count": "1"}.
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
    /// The conversion event; nothing in the game calls it.
    void TrackConversion();

    /// The client, chosen by the start-up code before Init (null: attribution is not set up).
    static void SetClient(std::unique_ptr<AttributionClient> client);
    static AttributionClient* client();
    /// The application's package identifier handed to the client.
    static constexpr const char* kPackageId = "com.zentrova.game";
};

}  // namespace zen

/*
 * Passes attribution calls on to one process-wide client that start-up code supplies. SetClient
 * has to come before Init, which starts the client, asks for conversion data, reports the launch
 * and then sends the first event. Without a client Init only warns, and events are dropped
 * silently.
 */
#include "services/attribution/attribution_service.hpp"

#include "services/foundation/development.hpp"

namespace zen {

namespace {
std::unique_ptr<AttributionClient>& Slot() {
    static std::unique_ptr<AttributionClient> c;
    return c;
}
}  // namespace

// Replacing the client destroys the previous one, so a pointer taken from client() must not be
// kept across this call.
void AttributionService::SetClient(std::unique_ptr<AttributionClient> client) { Slot() = std::move(client); }
AttributionClient* AttributionService::client() { return Slot().get(); }

void AttributionService::Init(const std::string& devKey, const std::string&) {
    Development::Log("AttributionService: starting the attribution client");  // never the key
    auto* c = client();
    if (!c) {
        Development::Log("AttributionService: no attribution client; attribution is not set up", LogType::Warning);
        return;
    }
    c->Init(devKey, kPackageId, gameObject().name());
    c->GetConversionData("StartUp");
    c->TrackAppLaunch();
    // Stays false when Init found no client; TrackEvent doesn't consult it.
    IsInitSuccess = true;
    TrackEvent("af_open_session");
}

void AttributionService::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {{"af_count", "1"}}); }

void AttributionService::TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    if (auto* c = client()) c->TrackEvent(eventName, values);
}

void AttributionService::TrackConversion() { TrackEvent("af_android_conversion"); }

}  // namespace zen

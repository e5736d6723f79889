/*
 * Stands in for a push service by reading JSON files from an inbox folder. Subscribe stores the
 * topic and creates the folder; each Poll first hands out the registration token if it is due,
 * then parses, removes and delivers the waiting files. Messages and token go to the handlers given
 * to SetHandlers, and no file is read until a topic is set.
 */
#include "services/messaging/local_messaging_client.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "services/analytics/installation_id.hpp"

namespace zen {

LocalMessagingClient::LocalMessagingClient(std::filesystem::path inbox) : inbox_(std::move(inbox)) {}

void LocalMessagingClient::Subscribe(const std::string& topic) {
    // One topic is held at a time; a later call replaces it.
    topic_ = topic;
    std::error_code ec;
    std::filesystem::create_directories(inbox_, ec);
    LogInfo("Messaging: subscribed to topic " + topic + " (messages are read from " + inbox_.string() + ")");
}

void LocalMessagingClient::SetHandlers(MessageHandler onMessage, TokenHandler onToken) {
    onMessage_ = std::move(onMessage);
    onToken_ = std::move(onToken);
}

std::optional<CloudMessage> LocalMessagingClient::Parse(const std::string& json, std::string* reason) {
    // With exceptions switched off, bad text comes back as a discarded value, which the next check
    // turns into a reason.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (reason) *reason = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    // Missing and null members become empty text, and other non-strings become their JSON text: 5
    // gives "5".
    auto text = [](const nlohmann::json& o, const char* key) {
        if (!o.contains(key)) return std::string();
        const auto& v = o[key];
        return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
    };
    CloudMessage m;
    if (doc.contains("notification") && doc["notification"].is_object())
        m.notification = CloudNotification{text(doc["notification"], "title"), text(doc["notification"], "body")};
    m.from = text(doc, "from");
    m.link = text(doc, "link");
    // Unlike the members above, a null value here is kept as the text "null".
    if (doc.contains("data") && doc["data"].is_object())
        for (const auto& [k, v] : doc["data"].items()) m.data[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return m;
}

void LocalMessagingClient::Deliver(const CloudMessage& message) {
    if (onMessage_) onMessage_(message);
}

void LocalMessagingClient::Poll() {
    if (tokenOnInit_ && !tokenSent_ && onToken_) {
        // Marked before the handler runs, so a handler that calls Poll does not get a second
        // token. The token needs no topic, but it waits until it is enabled and a handler is set.
        tokenSent_ = true;
        onToken_(InstallationId::Get(inbox_.parent_path()) + ":" + InstallationId::NewRandomHex());
    }
    if (topic_.empty()) return;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec, a folder that cannot be opened yields an empty list instead of an exception. Paths
    // are collected first so that files are not renamed or removed during the listing.
    for (const auto& entry : std::filesystem::directory_iterator(inbox_, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, so names decide the delivery order. They compare as text:
    // 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Closed before the rename or removal below, which Windows can refuse for an open file.
        in.close();
        std::string reason;
        auto message = Parse(text.str(), &reason);
        if (!message) {
            LogWarning("Messaging: " + file.filename().string() + " is " + reason + "; kept as .bad");
            // The new extension is .bad, so later polls pass over the file.
            std::filesystem::rename(file, file.string() + ".bad", ec);
            continue;
        }
        // Removed before delivery, so a handler that throws or polls again does not meet the same
        // message twice.
        std::filesystem::remove(file, ec);
        Deliver(*message);
    }
}

}  // namespace zen

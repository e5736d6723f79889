#pragma once
// A messaging client without a push service: a message is a JSON file dropped into a folder (the
// "inbox" in the persistent data folder), read and removed at the next poll. The file holds
//   {"notification": {"title": "...", "body": "..."}, "from": "...", "link": "...",
//    "data": {"key": "value", ...}}
// with every member optional. A file that does not read is renamed to NAME.bad and reported. The
// registration token is made at random at start-up and handed to the token handler.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "services/messaging/messaging_client.hpp"

namespace zen {

class LocalMessagingClient : public MessagingClient {
public:
    explicit LocalMessagingClient(std::filesystem::path inbox);

    void Subscribe(const std::string& topic) override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override { tokenOnInit_ = enabled; }
    void SetHandlers(MessageHandler onMessage, TokenHandler onToken) override;
    void Poll() override;

    /// Reads a message file's text; none (with the reason) when it is not a message.
    static std::optional<CloudMessage> Parse(const std::string& json, std::string* reason = nullptr);
    /// Delivers one message now, as if it had arrived (scripted runs).
    void Deliver(const CloudMessage& message);

    const std::filesystem::path& inbox() const { return inbox_; }
    const std::string& subscribedTopic() const { return topic_; }

private:
    std::filesystem::path inbox_;
    std::string topic_;
    bool tokenOnInit_ = false;
    bool tokenSent_ = false;
    MessageHandler onMessage_;
    TokenHandler onToken_;
};

}  // namespace zen

#pragma once
// What the game needs of a push-messaging service: a topic subscription, token registration and
// two handlers, for messages and for the registration token.
#include <functional>
#include <string>

#include "services/messaging/cloud_message.hpp"

namespace zen {

class MessagingClient {
public:
    using MessageHandler = std::function<void(const CloudMessage&)>;
    using TokenHandler = std::function<void(const std::string&)>;

    virtual ~MessagingClient() = default;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    /// Empty handlers detach. Handlers run on the main thread.
    virtual void SetHandlers(MessageHandler onMessage, TokenHandler onToken) = 0;
    /// Delivers what has arrived since the last call (main thread, every frame or so).
    virtual void Poll() = 0;
};

}  // namespace zen

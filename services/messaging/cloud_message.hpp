#pragma once
// One push message as the messaging client delivers it.
#include <map>
#include <optional>
#include <string>

namespace zen {

struct CloudNotification {
    std::string title;
    std::string body;
};

struct CloudMessage {
    std::optional<CloudNotification> notification;
    std::string from;
    std::string link;  ///< Empty when the message carries none.
    std::map<std::string, std::string> data;
};

}  // namespace zen

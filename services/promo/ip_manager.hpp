#pragma once
// The host's local IPv4 address, for the cross-promotion start parameters.
#include <string>

namespace Corvella::CrossPromotion {

class IPManager {
public:
    /// The first IPv4 address among the host's network interfaces, as dotted text (a loopback
    /// address only when there is no other). Throws std::runtime_error("No network adapters with an
    /// IPv4 address in the system!") when there is none.
    static std::string GetLocalIPAddress();
};

}  // namespace Corvella::CrossPromotion

/*
 * Scans the host's network interfaces for an IPv4 address, stopping at the first that is not
 * loopback and keeping the first loopback as a fallback.
 */
#include "services/promo/ip_manager.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <stdexcept>

namespace Corvella::CrossPromotion {

std::string IPManager::GetLocalIPAddress() {
    ifaddrs* list = nullptr;
    std::string loopback;
    std::string found;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
            // An interface without an address has a null ifa_addr.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            char text[INET_ADDRSTRLEN] = {};
            if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
            const bool isLoopback = (ntohl(in->sin_addr.s_addr) >> 24) == 127;
            if (isLoopback) {
                if (loopback.empty()) loopback = text;
            } else {
                found = text;
            }
        }
        freeifaddrs(list);
    }
    if (!found.empty()) return found;
    if (!loopback.empty()) return loopback;
    throw std::runtime_error("No network adapters with an IPv4 address in the system!");
}

}  // namespace Corvella::CrossPromotion

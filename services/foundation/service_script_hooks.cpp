/*
 * Maps service names to handlers and passes script words to the one asked for, returning its
 * answer unchanged.
 */
#include "services/foundation/service_script_hooks.hpp"

#include <map>

namespace zen {
namespace {
std::map<std::string, ServiceScriptHooks::Handler>& Table() {
    // Built on first call, so a registration from another file's static initialiser cannot come
    // too early.
    static std::map<std::string, ServiceScriptHooks::Handler> table;
    return table;
}
}  // namespace

bool ServiceScriptHooks::Register(const std::string& service, Handler handler) {
    Table()[service] = std::move(handler);
    return true;
}

void ServiceScriptHooks::Unregister(const std::string& service) { Table().erase(service); }

bool ServiceScriptHooks::Has(const std::string& service) { return Table().count(service) > 0; }

std::string ServiceScriptHooks::Call(const std::string& service, const std::vector<std::string>& words) {
    auto it = Table().find(service);
    // An empty handler is treated like a missing one, although Has still answers true for it.
    if (it == Table().end() || !it->second) return "no " + service + " service in this build";
    return it->second(words);
}

}  // namespace zen

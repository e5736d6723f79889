#pragma once
// How a scripted run (`zentrova drive`) steers the outside services of this build: the rewarded
// videos ("ads"), the games-service sign-in ("signin") and remote configuration ("remote-config").
// A service registers one handler under its name when its code is linked in (a namespace-scope
// registration in the service's own source file); the script step hands the handler its words.
// Handlers run on the main thread between frames and may be called before the service's objects
// exist (a step given before the first frames): they keep the answer until the service asks.
//
//   "ads":           {"rewarded", "yes"|"no"} | {"watch"} | {"close"} | {"fail"}
//   "signin":        {"yes"} | {"no"}
//   "remote-config": {"file", ABSOLUTE_PATH.json} | {"fail"} | {"cancel"} | {"throttle"}
#include <functional>
#include <string>
#include <vector>

namespace zen {

class ServiceScriptHooks {
public:
    /// Empty string: done. Otherwise the reason the step cannot be done ("no video is open").
    using Handler = std::function<std::string(const std::vector<std::string>& words)>;

    /// Replaces any earlier handler of the service. Returns true (handy for static registration).
    static bool Register(const std::string& service, Handler handler);
    static void Unregister(const std::string& service);
    static bool Has(const std::string& service);
    /// Calls the service's handler; without one the answer is "no <service> service in this build".
    static std::string Call(const std::string& service, const std::vector<std::string>& words);
};

}  // namespace zen

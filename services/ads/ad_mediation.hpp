#pragma once
// Where the game's ad scripts find the mediation client. This build carries no network's client:
// the first use creates the local provider, which lives for the whole process. Tests may install
// a client of their own.
namespace zen {

class AdMediationClient;
class LocalAdProvider;

class AdMediation {
public:
    /// The client in use (the local provider unless one was installed); null without an engine.
    static AdMediationClient* Client();
    /// The local provider when it is the client in use, else null (drive hooks, developer tools).
    static LocalAdProvider* Local();
    /// Uses `client` from now on (null: back to the local provider). The caller keeps it alive.
    static void Install(AdMediationClient* client);
    /// Whether `client` is still a client in use (its events may be unsubscribed); creates nothing.
    static bool IsLive(const AdMediationClient* client);
};

}  // namespace zen

#pragma once
// The random id that tells one installation's events from another's: 32 hex digits made at the
// first start and kept in "installation_id" in the persistent data folder. Nothing personal.
#include <filesystem>
#include <string>

namespace zen {

class InstallationId {
public:
    /// The id of the installation whose data folder is `dataDir`; created when missing or damaged.
    static std::string Get(const std::filesystem::path& dataDir);
    /// 32 random hex digits (also the form of event ids).
    static std::string NewRandomHex();
};

}  // namespace zen

#pragma once
// Commands that services offer to the developer console, registered from the service's own source
// file. The console runs a line here when it is not one of its own commands.
//
//   static const bool kCommand = DeveloperCommands::Register("adid", "adid [reset]: ...", handler);
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DeveloperCommands {
public:
    /// Gets the words after the command name; answers what to print.
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    /// Replaces an earlier command of the same name. Returns true (for static registration).
    static bool Register(const std::string& name, const std::string& help, Handler handler);
    /// Runs a command line (words split at blanks); none when its first word is no command here.
    static std::optional<std::string> Run(const std::string& line);
    /// Every command with its help text, by name.
    static std::vector<std::pair<std::string, std::string>> List();
};

/*
 * Keeps a table of console commands by name, and splits a typed line into a name and arguments to
 * find and call the matching handler.
 */
#include "services/foundation/developer_commands.hpp"

#include <map>
#include <sstream>

namespace {
struct Entry {
    std::string help;
    DeveloperCommands::Handler handler;
};
std::map<std::string, Entry>& Table() {
    // Created at first use, so registrations that run during static initialisation in other source
    // files find a constructed table, whatever the order.
    static std::map<std::string, Entry> table;
    return table;
}
}  // namespace

bool DeveloperCommands::Register(const std::string& name, const std::string& help, Handler handler) {
    Table()[name] = {help, std::move(handler)};
    return true;
}

std::optional<std::string> DeveloperCommands::Run(const std::string& line) {
    std::istringstream in(line);
    std::string name;
    // A blank or empty line yields no word and so counts as no command.
    if (!(in >> name)) return std::nullopt;
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    std::vector<std::string> args;
    for (std::string w; in >> w;) args.push_back(w);
    return it->second.handler(args);
}

std::vector<std::pair<std::string, std::string>> DeveloperCommands::List() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, e] : Table()) out.emplace_back(name, e.help);
    return out;
}

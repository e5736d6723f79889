// zentrova: the game in a window by default; sub-commands for headless runs, checks and demos.
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "app/command_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace zen::app {

// The table is built on the first call, so code that runs before main can already add entries to
// it, whatever the order in which the source files are initialised.
std::vector<CommandEntry>& CommandTable() {
    static std::vector<CommandEntry> table;
    return table;
}

void ApplyGlobalOptions(const GlobalOptions& g) {
    if (!g.resources.empty()) Resources::SetRoots({g.resources});
    // Added from last to first: with folders A and B given in that order, B is added before A.
    for (auto it = g.overlays.rbegin(); it != g.overlays.rend(); ++it) Resources::AddOverlay(*it);
    if (Resources::Roots().empty())
        LogError("No game resources found: looked beside the program (../share/zentrova) and along "
                 "XDG_DATA_DIRS; reinstall the game or pass --resources DIR");
    // Info is the fallback, also when no level was given.
    if (g.logLevel == "debug") SetConsoleLogLevel(LogLevel::Debug);
    else if (g.logLevel == "warning") SetConsoleLogLevel(LogLevel::Warning);
    else if (g.logLevel == "error") SetConsoleLogLevel(LogLevel::Error);
    else SetConsoleLogLevel(LogLevel::Info);
}

}  // namespace zen::app

int main(int argc, char** argv) {
    using namespace zen::app;
    // A fixed program name keeps usage lines (and the manual page made from them) free of install paths.
    CLI::App app{"Zentrova - a one-touch rhythm game", "zentrova"};
    app.set_version_flag("--version", std::string("zentrova ") + ZEN_VERSION);
    // Zero is allowed because the program without a command starts the game; two commands at once
    // are a usage error.
    app.require_subcommand(0, 1);
    GlobalOptions global;
    app.add_option("--resources", global.resources, "Resource folder replacing the shipped one");
    app.add_option("--resources-overlay", global.overlays, "Folder layered over the resources (its files win)");
    app.add_option("--data-dir", global.dataDir, "Persistent data folder (player progress)");
    app.add_option("--cache-dir", global.cacheDir, "Temporary cache folder");
    app.add_option("--seed", global.seed, "Seed of the shared random generator");
    app.add_flag("--headless", global.headless, "Run without a window");
    app.add_option("--log-level", global.logLevel, "debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    // Global options are accepted after the command name too.
    app.fallthrough();

    // Only the commands that can run go in here, under their parser object; groups are kept apart,
    // by their full path.
    std::map<CLI::App*, CommandRun> runs;
    std::map<std::string, CLI::App*> groups;
    for (auto& entry : CommandTable()) {
        std::istringstream words(entry.path);
        std::string word, prefix;
        CLI::App* parent = &app;
        std::vector<std::string> parts;
        while (words >> word) parts.push_back(word);
        // Walks the words of the path: for "a b c", "a" and "a b" are groups and "c" is the
        // command under them.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            prefix += (prefix.empty() ? "" : " ") + parts[i];
            const bool leaf = i + 1 == parts.size();
            if (leaf) {
                CLI::App* cmd = parent->add_subcommand(parts[i], entry.description);
                cmd->fallthrough();
                // The set-up runs before parsing, so that the command's own options are known by
                // then; the function it returns is called only after parsing.
                auto run = entry.setup(*cmd, global);
                runs[cmd] = std::move(run);
            } else {
                auto it = groups.find(prefix);
                // A group is made by the first command that needs it and shared by later ones.
                // Adding it again would clash with the existing name.
                if (it == groups.end()) {
                    CLI::App* g = parent->add_subcommand(parts[i], parts[i] + " commands");
                    // Naming a group without one of its commands is a usage error.
                    g->require_subcommand(1);
                    g->fallthrough();
                    it = groups.emplace(prefix, g).first;
                }
                parent = it->second;
            }
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too. app.exit prints their text and
        // gives 0, while every other parse error becomes exit code 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // The options hold their values only after the parse, and the resource roots and log level
    // must stand before a command runs.
    ApplyGlobalOptions(global);
    for (auto& [cmd, run] : runs)
        if (cmd->parsed()) return run();
    // No command: start the game.
    for (auto& [cmd, run] : runs)
        if (cmd->get_name() == "start" && cmd->get_parent() == &app) return run();
    std::printf("%s", app.help().c_str());
    return 0;
}

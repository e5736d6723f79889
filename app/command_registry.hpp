#pragma once
// Sub-commands of the zentrova program register themselves here from their own source file:
//
//   static zen::app::CommandRegistration reg("data dump", "Print the stored preferences",
//       [](CLI::App& cmd, zen::app::GlobalOptions& global) {
//           auto dir = std::make_shared<std::string>();
//           cmd.add_option("--data-dir", *dir, "Data folder");
//           return [dir, &global] { return RunDump(*dir); };  // exit code
//       });
//
// A path with spaces ("demo audio") nests sub-commands.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace zen::app {

/// Options every command accepts (before or after the command name).
struct GlobalOptions {
    std::string resources;               // replaces the resource roots
    std::vector<std::string> overlays;   // folders layered over them, first wins
    std::string dataDir;                 // persistent data folder
    std::string cacheDir;                // temporary cache folder
    long long seed = -1;                 // shared random generator seed (-1: from the clock)
    bool headless = false;
    std::string logLevel = "info";
};

using CommandRun = std::function<int()>;
using CommandSetup = std::function<CommandRun(CLI::App& command, GlobalOptions& global)>;

struct CommandEntry {
    std::string path;
    std::string description;
    CommandSetup setup;
};

std::vector<CommandEntry>& CommandTable();

struct CommandRegistration {
    CommandRegistration(std::string path, std::string description, CommandSetup setup) {
        CommandTable().push_back({std::move(path), std::move(description), std::move(setup)});
    }
};

/// Applies the global options to the engine facilities (resource roots, log level, seed).
void ApplyGlobalOptions(const GlobalOptions& global);

}  // namespace zen::app

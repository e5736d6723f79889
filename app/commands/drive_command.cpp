// `zentrova drive --script FILE|-`: a scripted run of the whole application (see DriveScript::Help
// for the steps). Prints one JSON object with --json, else one line for a failed step.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/command_registry.hpp"
#include "app/drive/drive_runner.hpp"
#include "app/drive/drive_script.hpp"
#include "platform/core/date_time.hpp"
#include "platform/core/log.hpp"

namespace zen::app {
namespace {

// Turns a script into one run of the game and one report. RunDrive checks the options, reads the
// script from a file or standard input and parses it, and any failure up to there exits with 2
// before the game is started. DriveRunner then plays the steps, and its exit code is passed on
// unchanged however the outcome is printed.
struct DriveCommandOptions {
    std::string script;
    bool window = false;
    int fps = 60;
    std::string clock;
    bool json = false;
};

int RunDrive(const DriveCommandOptions& o, const GlobalOptions& global) {
    if (o.fps <= 0 || o.fps > 1000) {
        std::fprintf(stderr, "zentrova drive: --fps must be between 1 and 1000\n");
        return 2;
    }
    // Parsed only to reject a bad value early; the text itself is handed to the runner. Empty
    // means no clock was given.
    if (!o.clock.empty() && !DateTime::ParseSeconds(o.clock)) {
        std::fprintf(stderr, "zentrova drive: --clock takes \"YYYY-MM-DD HH:MM:SS\" (got \"%s\")\n", o.clock.c_str());
        return 2;
    }
    std::string text;
    // The folder handed to the parser along with the text: the current one for standard input, the
    // script's own for a file.
    std::filesystem::path baseDir = std::filesystem::current_path();
    const std::string name = o.script == "-" ? "<stdin>" : o.script;
    if (o.script == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Binary mode hands the parser the file's bytes without line-end translation.
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "zentrova drive: cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        // Made absolute first, because the parent path of a bare name like "run.txt" would be
        // empty.
        baseDir = std::filesystem::absolute(o.script).parent_path();
    }
    std::string error;
    auto script = DriveScript::Parse(text, baseDir, &error);
    if (!script) {
        std::fprintf(stderr, "%s:%s\n", name.c_str(), error.c_str());
        return 2;
    }
    DriveOptions d;
    d.window = o.window;
    d.fps = o.fps;
    d.clock = o.clock;
    // Log lines stay off the console during the run so they can't mix with the report; logging
    // comes back once the runner is gone.
    SetConsoleLogEnabled(false);
    int code = 0;
    nlohmann::json out;
    {
        // The outcome is copied out before this scope destroys the runner, so printing doesn't
        // depend on it.
        DriveRunner runner(*script, d, global);
        code = runner.Run();
        out = runner.output();
    }
    SetConsoleLogEnabled(true);
    if (o.json) {
        // Indent -1 keeps the object on a single line. The replace handler swaps invalid UTF-8 for
        // a substitute character, where the default would throw.
        std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else if (!out["ok"].get<bool>()) {
        const int line = out["failedLine"].is_number() ? out["failedLine"].get<int>() : 0;
        std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), line, out["message"].get<std::string>().c_str());
    }
    return code;
}

CommandRegistration reg("drive", "Run the whole game under a script of steps (clicks, waits, clock, expectations)",
                        [](CLI::App& cmd, GlobalOptions& global) {
                            auto o = std::make_shared<DriveCommandOptions>();
                            cmd.add_option("--script", o->script, "Script file, or - for standard input")->required();
                            cmd.add_flag("--window", o->window, "Run in a window (real time) instead of headless");
                            cmd.add_option("--fps", o->fps, "Frames per second of the frame clock");
                            cmd.add_option("--clock", o->clock, "Wall clock at launch, local \"YYYY-MM-DD HH:MM:SS\"");
                            cmd.add_flag("--json", o->json, "Print one JSON object with the outcome, store, analytics, log, dumps");
                            cmd.footer(DriveScript::Help());
                            return [o, &global] { return RunDrive(*o, global); };
                        });

}  // namespace
}  // namespace zen::app

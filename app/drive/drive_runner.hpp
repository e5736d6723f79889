#pragma once
// Runs a drive script against the whole application: launches it as `zentrova` with no command
// does (AppLaunch), lazily, so that set-pref, clock and service answers given first apply before
// start-up; steps the frames, sends clicks, taps and keys through the input layer, and checks the
// expectations.
// The first step that cannot be done or does not hold ends the run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_registry.hpp"
#include "app/drive/drive_report.hpp"
#include "app/drive/drive_script.hpp"
#include "app/drive/run_watch.hpp"
#include "app/drive/scene_auto_player.hpp"

namespace zen::app {

class Runtime;

struct DriveOptions {
    bool window = false;
    int fps = 60;
    std::string clock;  // "YYYY-MM-DD HH:MM:SS" or empty (the system clock)
};

class DriveRunner {
public:
    DriveRunner(const DriveScript& script, const DriveOptions& options, const GlobalOptions& global);
    ~DriveRunner();
    DriveRunner(const DriveRunner&) = delete;
    DriveRunner& operator=(const DriveRunner&) = delete;

    /// Runs every step; 0 when all held, 1 at the first failing step, 2 when the game could not
    /// be started (a bad data folder, no display for --window).
    int Run();
    /// The JSON output (valid after Run).
    const nlohmann::json& output() const { return output_; }
    const DriveReport& report() const { return report_; }

private:
    /// Empty when done, else the reason the step failed.
    std::string Do(const DriveStep& step);
    bool EnsureLaunched(std::string* why);
    /// Pause and quit calls as the application sends them, then everything is taken down.
    void Quit();
    /// One frame (the automatic player decides first); false when the window was closed.
    bool Frame();
    bool Frames(long count);
    long FramesFor(double seconds) const;
    /// Steps frames until `done` holds (checked before each frame) or `seconds` of game time ran.
    bool WaitUntil(double seconds, const std::function<bool()>& done, std::string* why);

    std::string Click(const DriveStep& step);
    std::string Drag(const DriveStep& step);
    std::string Expect(const DriveStep& step);
    std::string ExpectPref(const DriveStep& step);
    std::string ExpectEvent(const DriveStep& step);
    std::string ExpectNotice(const DriveStep& step);
    /// Listens to the speaker for the step's seconds of game time: audible or silent.
    std::string ExpectSound(const DriveStep& step);
    std::string SetPref(const DriveStep& step);

    const DriveScript& script_;
    DriveOptions options_;
    GlobalOptions global_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    bool prefsOpen_ = false;
    std::unique_ptr<Runtime> runtime_;
    int launchFailureCode_ = 0;
    long frames_ = 0;  // frames run over every launch
    DriveReport report_;
    nlohmann::json output_;

    SceneAutoPlayer autoPlayer_;
    RunWatch runWatch_;
};

}  // namespace zen::app

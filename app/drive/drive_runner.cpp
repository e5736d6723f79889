/*
 * Plays a parsed script against one game at a time and leaves a JSON report. Run hands each step
 * to Do, which answers with an empty string on success or with the reason that ends the run.
 * Set-up verbs act without a launch; any other verb first goes through EnsureLaunched, which
 * builds the runtime once and keeps it until a restart or the end. Game time passes only through
 * Frame, which the waits, the input steps and the sound check share, so frames_ and the run watch
 * miss no frame. Events are collected from the analytics client after the quit calls of each
 * launch.
 */
#include "app/drive/drive_runner.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include "app/drive/object_path.hpp"
#include "app/runtime.hpp"
#include "app/app_launch.hpp"
#include "app/store_json.hpp"
#include "data/game_manager.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/input/key_names.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/notice_popup.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/foundation/service_script_hooks.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen::app {
namespace fs = std::filesystem;

namespace {

constexpr int kScrollAttempts = 10;  // frames a #N segment may take to bring its row into view
constexpr int kDragFrames = 8;

// create_directories returns true only when it made the folder, so one that already exists is not
// taken over and another number is tried. An empty path after 100 tries makes EnsureLaunched fail
// with code 2.
fs::path FreshDataFolder() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / ("zentrova-drive-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directories(p, ec)) return p;
    }
    return {};
}

// Verbs that Do carries out without launching the game. They also work while it is running.
bool SetupStep(const std::string& verb) {
    return verb == "set-pref" || verb == "clock" || verb == "ads" || verb == "signin" || verb == "remote-config" ||
           verb == "player";
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

/// Resolves a path, giving a list a few frames to bring a "#N" row into view.
ObjectPath::Result Find(const std::string& text, const std::function<bool()>& frame) {
    auto path = ObjectPath::Parse(text, nullptr);
    ObjectPath::Result r;
    if (!path) return r;
    // The first pass resolves at once and ten more may follow, each after a frame in which the
    // list can move. Scrolled never reaches the caller: it ends as NotFound with a reason.
    for (int i = 0; i <= kScrollAttempts; ++i) {
        r = path->Resolve();
        if (r.status != ObjectPath::Status::Scrolled) return r;
        if (!frame()) break;
    }
    if (r.status == ObjectPath::Status::Scrolled) r.reason = "the list did not bring \"" + text + "\" into view";
    r.status = ObjectPath::Status::NotFound;
    return r;
}

/// The object's centre in screen pixels (UI by its rectangle, world objects through the camera).
std::optional<Vec2> ScreenCentre(const GameObject& o) {
    if (const auto* rt = o.GetComponent<RectTransform>()) {
        if (Canvas* c = rt->canvas()) return c->CanvasToScreen(rt->CanvasRect().center());
        // A UI object without a canvas has no screen position, and its world position is not used
        // instead.
        return std::nullopt;
    }
    if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(o.transform().position());
    return std::nullopt;
}

// The object's own label wins over one in its children, so a path to a button can be checked for
// its caption.
const Label* TextOf(const GameObject& o) {
    if (const auto* l = o.GetComponent<Label>()) return l;
    return o.GetComponentInChildren<Label>();
}

}  // namespace

// The script is held by reference and must outlive the runner; the options are copied.
DriveRunner::DriveRunner(const DriveScript& script, const DriveOptions& options, const GlobalOptions& global)
    : script_(script), options_(options), global_(global) {}

// The order matters: the game gets its quit calls while the store is still open, and the folder
// goes last, after the store inside it is closed. A folder given by the user is left in place.
DriveRunner::~DriveRunner() {
    Quit();
    PlayerPrefs::Close();
    WallClock::UseSystem();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

long DriveRunner::FramesFor(double seconds) const {
    // Whole frames; a time written from a frame count (a recorded session) gives that count back.
    const double frames = seconds * options_.fps;
    // At 60 fps, 0.016667 s is 1.00002 frames and gives 1, where rounding up alone would give 2. A
    // real fraction still rounds up: 0.51 s is 30.6 frames and gives 31.
    const double nearest = std::round(frames);
    return static_cast<long>(std::fabs(frames - nearest) < 1e-3 ? nearest : std::ceil(frames));
}

int DriveRunner::Run() {
    // Made before anything else, so the log in the report covers the set-up, the launches and the
    // shutdown.
    LogCapture capture;
    if (!global_.dataDir.empty()) {
        dataDir_ = global_.dataDir;
    } else {
        dataDir_ = FreshDataFolder();
        ownsDataDir_ = !dataDir_.empty();
    }
    // Set ahead of the steps, so start-up already sees this time. The text must be a valid time by
    // now, as the parse result is used directly.
    if (!options_.clock.empty()) WallClock::SetLocal(*DateTime::ParseSeconds(options_.clock));
    // The client is shared, so events left from before this run would otherwise show up in its
    // report.
    AnalyticsTracker::Client().ClearSent();

    for (const DriveStep& step : script_.steps()) {
        std::string why = Do(step);
        if (!why.empty()) {
            report_.Fail(step.line, std::move(why));
            break;
        }
    }
    if (report_.ok() && !runtime_ && launchFailureCode_ == 0) {
        // A script of set-up steps only still shows what the launch makes of them.
        std::string why;
        if (!EnsureLaunched(&why)) report_.Fail(0, why);
    }

    std::string scene;
    // The same calls as in Quit, but the runtime stays until the values below are read. The scene
    // is taken before the calls and the store after them, so prefs include what the game saves on
    // quitting.
    if (runtime_) {
        scene = SceneManager::activeSceneName();
        runtime_->engine().SendApplicationPause(true);
        runtime_->engine().SendApplicationQuit();
    }
    nlohmann::json prefs = StoreJson::Prefs();
    report_.CollectAnalytics();
    // Game time over all launches, counted in frames: 90 frames at 60 fps are 1.5 s, however long
    // they really took.
    const double gameTime = static_cast<double>(frames_) / options_.fps;
    const std::string clock = WallClock::NowLocal().ToSecondsString();
    // Released before the log is read, so lines written during the teardown are included.
    runtime_.reset();
    nlohmann::json log = nlohmann::json::array();
    for (const auto& line : capture.Texts(LogLevel::Info)) log.push_back(line);
    output_ = report_.ToJson(prefs, scene, gameTime, clock, log);
    // A failed launch also marks the report as failed, so its own code has to be tested before the
    // general 1.
    if (launchFailureCode_ != 0) return launchFailureCode_;
    return report_.ok() ? 0 : 1;
}

// Does nothing while a runtime exists, so Do can call it before each step. On failure it sets both
// the reason and launchFailureCode_, which becomes the result of Run.
bool DriveRunner::EnsureLaunched(std::string* why) {
    if (runtime_) return true;
    if (dataDir_.empty()) {
        *why = "no data folder could be made";
        launchFailureCode_ = 2;
        return false;
    }
    RuntimeOptions ro;
    ro.headless = !options_.window;
    ro.render = true;  // the software frame is drawn only for screenshots
    ro.drawOnDemand = !options_.window;
    ro.fps = options_.fps;
    ro.dataDir = dataDir_.string();
    // Nobody hears a headless run: cheap resampling and no spectrum; music timing is unaffected.
    ro.audio.fastResampling = !options_.window;
    ro.audio.spectrum = options_.window;
    if (ro.audio.fastResampling) ro.audio.sampleRate = 12000;
    prefsOpen_ = false;  // the runtime opens the store itself
    runtime_ = std::make_unique<Runtime>(ro, global_);
    std::string error;
    // The application starts only if the runtime did; either one leaves its reason in the same
    // string.
    if (!runtime_->Start(&error) || !AppLaunch::Start(dataDir_, &error)) {
        // Run returns 1 for a step that did not hold, so a start failure with code 1 is reported
        // as 2. Other codes pass through.
        launchFailureCode_ = runtime_->exitCodeOnFailure() == 1 ? 2 : runtime_->exitCodeOnFailure();
        runtime_.reset();
        *why = "the game could not be started: " + error;
        return false;
    }
    return true;
}

// Events are collected after the pause and quit calls, so those sent while quitting belong to this
// launch. A second call finds no runtime and returns.
void DriveRunner::Quit() {
    if (!runtime_) return;
    runtime_->engine().SendApplicationPause(true);
    runtime_->engine().SendApplicationQuit();
    report_.CollectAnalytics();
    runtime_.reset();
}

// Needs a launched runtime. The automatic player acts before the step, so its decision can take
// effect in this very frame.
bool DriveRunner::Frame() {
    autoPlayer_.BeforeFrame(runtime_->frameTime());
    if (options_.window) {
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        // A closed window ends the run before the step, so this frame is not counted.
        if (runtime_->renderHost() && !runtime_->renderHost()->PumpEvents()) return false;
        runtime_->StepFrame();
        const auto frame = std::chrono::duration<double>(runtime_->frameTime());
        const auto spent = clock::now() - start;
        // Keeps the window at real speed: at 60 fps a frame lasts about 16.7 ms, so after 5 ms of
        // work it sleeps about 11.7 ms. A slow frame is not made up for later.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    } else {
        // Headless, a frame takes no real time: a load finishes by the next frame, whatever the
        // machine, so runs repeat exactly.
        if (AudioLoader::pendingCount() > 0) AudioLoader::WaitForWorkers();
        runtime_->StepFrame();
    }
    ++frames_;
    runWatch_.Observe();
    // The frame in which the game asks to quit has been stepped and counted, yet still returns
    // false.
    return !runtime_->engine().quitRequested();
}

bool DriveRunner::Frames(long count) {
    for (long i = 0; i < count; ++i)
        if (!Frame()) return false;
    return true;
}

// False has two meanings: `why` stays empty when time ran out and is filled when the game quit,
// and callers choose their message by that. A limit of 30 frames gives up to 31 checks, the last
// one after the final frame; zero seconds gives one check and no frame.
bool DriveRunner::WaitUntil(double seconds, const std::function<bool()>& done, std::string* why) {
    const long limit = FramesFor(seconds);
    for (long i = 0;; ++i) {
        if (done()) return true;
        if (i >= limit) return false;
        if (!Frame()) {
            *why = "the game quit";
            return false;
        }
    }
}

std::string DriveRunner::Do(const DriveStep& s) {
    const auto& a = s.args;
    const std::string& v = s.verb;
    if (SetupStep(v)) {
        if (v == "set-pref") return SetPref(s);
        if (v == "player") {
            AutoPlayer player;
            player.Parse(a[0]);
            autoPlayer_.Set(player);
            return {};
        }
        if (v == "clock") {
            if (a[0] == "set") {
                if (!WallClock::SetLocal(*DateTime::ParseSeconds(a[1]))) return "the local time " + Quote(a[1]) + " does not exist";
            } else {
                // The clock advances in whole milliseconds: a duration of 1.5 s becomes 1500.
                WallClock::Advance(std::llround(*DriveScript::ParseDurationSeconds(a[1]) * 1000.0));
            }
            return {};
        }
        return ServiceScriptHooks::Call(v, a);  // ads, signin, remote-config
    }

    std::string why;
    if (!EnsureLaunched(&why)) return why;
    // These verbs need a game that still runs, so they are refused once it has asked to quit.
    // Steps such as dump or expect-pref are let through, since they only read the state it left
    // behind.
    const bool stepsFrames = v == "wait" || v == "wait-scene" || v == "wait-active" || v == "wait-gone" ||
                             v == "click" || v == "drag" || v == "tap" || v == "key" || v == "expect-sound";
    if (stepsFrames && runtime_->engine().quitRequested()) return "the game has quit (restart opens it again)";

    if (v == "wait") return Frames(FramesFor(s.seconds)) ? std::string() : "the game quit";
    if (v == "wait-scene") {
        const std::string& name = a[0];
        // The name alone is not enough: the scene can already be active while either loader is
        // still busy, and the next step would then act too early.
        auto loaded = [&] {
            return SceneManager::activeSceneName() == name && !SceneManager::loading() &&
                   (SceneLoaderAsync::IsNull() || !SceneLoaderAsync::Instance()->isLoading());
        };
        if (WaitUntil(s.seconds, loaded, &why)) return {};
        return why.empty() ? "scene " + Quote(name) + " was not shown within " + std::to_string(s.seconds) +
                                 " s (the scene is " + Quote(SceneManager::activeSceneName()) + ")"
                           : why;
    }
    if (v == "wait-active" || v == "wait-gone") {
        const bool wantActive = v == "wait-active";
        auto path = *ObjectPath::Parse(a[0], nullptr);
        auto reached = [&] {
            const auto r = path.Resolve();
            // A row still being scrolled to is neither active nor gone, so both waits go on. Each
            // check resolves the path again, which lets the list move further.
            if (r.status == ObjectPath::Status::Scrolled) return false;
            return (r.status == ObjectPath::Status::Found) == wantActive;
        };
        if (WaitUntil(s.seconds, reached, &why)) return {};
        return why.empty() ? Quote(a[0]) + (wantActive ? " did not become active" : " did not go") + " within " +
                                 std::to_string(s.seconds) + " s"
                           : why;
    }
    if (v == "click") return Click(s);
    if (v == "drag") return Drag(s);
    // A press may end the game (the menu quits on the back key): that is an outcome, not a failure.
    if (v == "tap") {
        Input::InjectTap();
        Frames(2);
        return {};
    }
    if (v == "type") {
        Input::InjectText(a[0]);
        return Frames(2) ? std::string() : "the game quit";
    }
    if (v == "drop") {
        Input::InjectDroppedFile(a[0]);
        return Frames(2) ? std::string() : "the game quit";
    }
    if (v == "key") {
        // An unknown key name is injected as KeyCode::None.
        Input::InjectKey(KeyNames::Parse(a[0]).value_or(KeyCode::None));
        Frames(2);
        return {};
    }
    if (v == "window") {
        // What the window reports when the desktop takes it away or gives it back.
        Engine& engine = runtime_->engine();
        if (a[0] == "focus-lost") engine.SendApplicationFocus(false);
        else if (a[0] == "focus-gained") engine.SendApplicationFocus(true);
        else engine.SendApplicationPause(a[0] == "minimised");
        return Frames(1) ? std::string() : "the game quit";
    }
    if (v == "run-mark") return runWatch_.Mark();
    if (v == "expect-run") return runWatch_.Expect(a[0]);
    if (v == "expect-sync") return runWatch_.ExpectSync(std::stod(a[0]));
    if (v == "expect-sound") return ExpectSound(s);
    if (v == "restart") {
        // The new launch uses the same data folder, so saved progress carries over. The frame
        // count and the collected events carry on as well.
        Quit();
        return EnsureLaunched(&why) ? std::string() : why;
    }
    if (v == "screenshot") {
        RenderSystem* rs = RenderSystem::Current();
        if (!rs && runtime_->renderHost()) rs = &runtime_->renderHost()->renderSystem();
        if (!rs) return "nothing is drawn in this run";
        // A headless run draws on demand, so the current state has to be rendered before it can be
        // captured. In a window the frames are drawn as they are stepped.
        if (!options_.window) rs->RenderFrame();
        return Screenshot::Capture(a[0]) ? std::string() : "the screenshot " + a[0] + " could not be written";
    }
    if (v == "dump") {
        report_.AddDump(a[0], report_.Snapshot());
        return {};
    }
    if (v == "expect") return Expect(s);
    if (v == "expect-pref") return ExpectPref(s);
    if (v == "expect-event") return ExpectEvent(s);
    if (v == "expect-notice") return ExpectNotice(s);
    if (v == "expect-file") {
        std::error_code ec;
        // The path is taken relative to the data folder. If the lookup itself fails, the file
        // counts as absent.
        const bool present = fs::exists(dataDir_ / a[0], ec);
        if (present == (a[1] == "present")) return {};
        return Quote(a[0]) + (present ? " is in the data folder" : " is not in the data folder");
    }
    return "unknown step " + Quote(v);
}

std::string DriveRunner::SetPref(const DriveStep& s) {
    // The first set-pref before a launch opens the store and later ones reuse it. Once the runtime
    // is up, the store it opened is written instead.
    if (!runtime_ && !prefsOpen_) {
        // Before the launch: written as a fixture would, before the start-up scene runs.
        AppPaths::SetPersistentDataPath(dataDir_);
        PlayerPrefs::Open(AppPaths::PreferenceStorePath());
        prefsOpen_ = true;
    }
    const auto& a = s.args;
    if (a[1] == "int") PlayerPrefs::SetInt(a[0], static_cast<std::int32_t>(std::stoll(a[2])));
    else if (a[1] == "float") PlayerPrefs::SetFloat(a[0], std::stof(a[2]));
    else PlayerPrefs::SetString(a[0], a[2]);
    return {};
}

std::string DriveRunner::Click(const DriveStep& s) {
    const auto r = Find(s.args[0], [this] { return Frame(); });
    if (r.status != ObjectPath::Status::Found) return r.reason;
    const auto at = ScreenCentre(*r.object);
    if (!at) return Quote(s.args[0]) + " has no place on the screen";
    // An object can be found and active yet lie off screen, where a tap would miss it. The edges
    // themselves count as inside.
    if (at->x < 0 || at->y < 0 || at->x > Screen::width() || at->y > Screen::height())
        return Quote(s.args[0]) + " lies outside the screen";
    Input::InjectTap(*at);
    // The result is dropped because a click may rightly end the game; a later step that needs
    // frames then reports it.
    Frames(2);
    return {};
}

// Presses at the object's centre, moves in equal parts over kDragFrames frames and releases at the
// end point. Unlike a click, the drag fails if the game quits on the way.
std::string DriveRunner::Drag(const DriveStep& s) {
    const auto r = Find(s.args[0], [this] { return Frame(); });
    if (r.status != ObjectPath::Status::Found) return r.reason;
    const auto at = ScreenCentre(*r.object);
    if (!at) return Quote(s.args[0]) + " has no place on the screen";
    const auto* rt = r.object->GetComponent<RectTransform>();
    // Script distances are canvas units for UI: 100 units at scale 0.5 move 50 pixels. Without a
    // canvas the scale is 1 and they are pixels.
    const float scale = rt && rt->canvas() ? rt->canvas()->scaleFactor() : 1.f;
    const Vec2 by{std::stof(s.args[1]) * scale, std::stof(s.args[2]) * scale};
    Input::InjectPointer(*at, true);
    // The break separates the press from the moves, so the game sees them in different frames and
    // not as one jump.
    Input::InjectFrameBreak();
    if (!Frame()) return "the game quit";
    for (int i = 1; i <= kDragFrames; ++i) {
        // Runs from 1/8 to 8/8, so a drag of 80 pixels moves 10 per frame and the last move is
        // already at the release point.
        const float f = static_cast<float>(i) / kDragFrames;
        Input::InjectPointerMove({at->x + by.x * f, at->y + by.y * f});
        Input::InjectFrameBreak();
        if (!Frame()) return "the game quit";
    }
    Input::InjectPointer({at->x + by.x, at->y + by.y}, false);
    return Frames(1) ? std::string() : "the game quit";
}

std::string DriveRunner::Expect(const DriveStep& s) {
    const auto& a = s.args;
    const auto r = Find(a[0], [this] { return Frame(); });
    const bool found = r.status == ObjectPath::Status::Found;
    // Must come before the test below: here a path that cannot be found is the wanted result, not
    // a failure.
    if (a[1] == "inactive") return found ? Quote(a[0]) + " is active" : std::string();
    if (!found) return r.reason;
    if (a[1] == "active") return {};
    if (a[1] == "text") {
        const Label* label = TextOf(*r.object);
        if (!label) return Quote(a[0]) + " shows no text";
        if (label->text() != a[2]) return Quote(a[0]) + " shows " + Quote(label->text()) + ", expected " + Quote(a[2]);
        return {};
    }
    const auto* button = r.object->GetComponent<Button>();
    if (!button) return Quote(a[0]) + " is not a button";
    // With no third word the button is expected to be interactable; a word other than "yes" or
    // "true" expects the opposite.
    const bool want = a.size() < 3 || a[2] == "yes" || a[2] == "true";
    if (button->IsInteractable() != want)
        return Quote(a[0]) + (want ? " is not interactable" : " is interactable");
    return {};
}

std::string DriveRunner::ExpectSound(const DriveStep& s) {
    // A sample this loud is heard (-40 dB of full scale); below the second nothing is (-60 dB).
    constexpr float kAudible = 0.01f, kSilent = 0.001f;
    AudioSystem* sys = AudioSystem::current();
    if (!sys) return "there is no sound output in this run";
    auto played = [sys] { return static_cast<std::int64_t>(std::floor(sys->device().speakerFrame())); };
    // Frame by frame: each frame's share of the output is far less than the mixer keeps of it.
    std::int64_t from = played();
    float peak = 0;
    std::vector<float> chunk;
    for (long i = 0, n = FramesFor(s.seconds); i < n; ++i) {
        if (!Frame()) return "the game quit";
        const std::int64_t to = played();
        // Sized to what the speaker played since the last look. If the position stood still or
        // went back, the size is zero and nothing is read.
        chunk.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, to - from)), 0.f);
        sys->mixer().CopyOutput(to, chunk);
        for (float x : chunk) peak = std::max(peak, std::abs(x));
        // Never moves back, so no stretch of output is listened to twice.
        from = std::max(from, to);
    }
    const bool audible = s.args[0] == "audible";
    // The two limits leave a gap on purpose of the test: a peak of 0.005 is neither audible nor
    // silent and fails both.
    if (audible ? peak >= kAudible : peak < kSilent) return {};
    char buf[160];
    std::snprintf(buf, sizeof buf, "the sound was not %s: its loudest sample over %.2f s was %.4f (audible from %.2f, silent below %.3f)",
                  s.args[0].c_str(), s.seconds, peak, kAudible, kSilent);
    return buf;
}

std::string DriveRunner::ExpectPref(const DriveStep& s) {
    const std::string& key = s.args[0];
    const std::string& want = s.args[1];
    const auto entries = PlayerPrefs::Store().Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (it == entries.end()) return "the store has no key " + Quote(key);
    std::string have;
    bool same = false;
    // The stored type decides how to compare. Integers are compared as text, so "07" does not
    // match a stored 7.
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
        have = std::to_string(*i);
        same = have == want;
    } else if (const auto* f = std::get_if<float>(&it->second)) {
        have = StoreJson::Prefs()[key].dump();
        char* end = nullptr;
        const double w = std::strtod(want.c_str(), &end);
        // The whole text must be a number, so "1x" or an empty word never matches. The tolerance
        // grows with the value: 1e-6 up to 1, and 0.005 for 5000.
        same = end && *end == '\0' && !want.empty() && std::fabs(w - *f) <= 1e-6 * std::max(1.0, std::fabs(w));
    } else {
        have = std::get<std::string>(it->second);
        same = have == want;
    }
    return same ? std::string() : Quote(key) + " is " + Quote(have) + ", expected " + Quote(want);
}

// Searches the events of all launches so far, so one sent before a restart still counts. With a
// name alone, one event of that name is enough.
std::string DriveRunner::ExpectEvent(const DriveStep& s) {
    const std::string& name = s.args[0];
    std::string param, value;
    if (s.args.size() == 2) {
        // Split at the first '=', so "a=b=c" means parameter "a" with value "b=c".
        const auto eq = s.args[1].find('=');
        param = s.args[1].substr(0, eq);
        value = s.args[1].substr(eq + 1);
    }
    for (const auto& e : report_.AnalyticsSoFar()) {
        if (e["name"] != name) continue;
        if (param.empty()) return {};
        const auto& p = e["params"];
        if (p.contains(param) && p[param] == value) return {};
    }
    return "no analytics event " + Quote(name) + (param.empty() ? "" : " with " + param + "=" + value) + " was sent";
}

// Passes when one of the notices shows either the translated text or the key itself; the others do
// not matter. If none match, the texts found are listed in the reason.
std::string DriveRunner::ExpectNotice(const DriveStep& s) {
    const std::string& key = s.args[0];
    const std::string shown = Localization::Get(key);
    std::vector<std::string> up;
    for (NoticePopup* n : FindObjectsOfType<NoticePopup>()) {
        // A notice without a text object is skipped and does not count as being up.
        if (!n->desTxt) continue;
        const std::string& t = n->desTxt->text();
        if (t == shown || t == key) return {};
        up.push_back(Quote(t));
    }
    if (up.empty()) return "no notice is up (expected " + Quote(key) + ")";
    std::string list;
    for (const auto& t : up) list += (list.empty() ? "" : ", ") + t;
    return "the notice up is " + list + ", not " + Quote(key);
}

}  // namespace zen::app

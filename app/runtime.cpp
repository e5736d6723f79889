/*
 * Builds the parts of a run in a fixed order and takes them down again. Start settles the folders,
 * locks the data folder, opens the store, and then makes the engine, the rendering or plain input,
 * physics and audio. Frames are stepped by StepFrame or by the window loop, both of which need a
 * Start that succeeded. The destructor removes the scene objects first, then the subsystems, then
 * the engine, and closes the store last.
 */
#include "app/runtime.hpp"

#include "platform/core/resources.hpp"

#include <cstdio>
#include <random>

#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/visible_text.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/screen.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "app/scene_registry.hpp"
#include "app/window_run_loop.hpp"
#include "presentation/save_problem_notice.hpp"
#include "services/foundation/utils.hpp"

namespace zen::app {
namespace fs = std::filesystem;

namespace {
fs::path FreshTempFolder(const char* prefix) {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / (std::string(prefix) + std::to_string(rd()));
        std::error_code ec;
        // True only when a new folder was made, so a name already taken leads to another random
        // number.
        if (fs::create_directories(p, ec)) return p;
    }
    return fs::temp_directory_path();
}

}  // namespace

// Only copies the options; nothing is opened before Start.
Runtime::Runtime(const RuntimeOptions& options, const GlobalOptions& global) : options_(options), global_(global) {}

Runtime::~Runtime() {
    // Scene objects go before the subsystems they talk to.
    if (engine_) engine_->DestroyAll();
    // These go before the engine, which the render host was created with and the plain input was
    // added to.
    render_.reset();
    audio_.reset();
    physics_.reset();
    input_.reset();
    engine_.reset();
    SceneManager::Reset();
    PlayerPrefs::Close();
    // A folder named by an option, or the per-user one, stays. The error code keeps a failed
    // removal from throwing out of the destructor.
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

bool Runtime::Start(std::string* error) {
    // The run's own option wins over the global one, as it does for the cache folder and the seed
    // below.
    std::string data = !options_.dataDir.empty() ? options_.dataDir : global_.dataDir;
    if (!data.empty()) {
        dataDir_ = data;
    } else if (options_.headless) {
        dataDir_ = FreshTempFolder("zentrova-data-");
        ownsDataDir_ = true;
    } else {
        dataDir_ = AppPaths::PersistentDataPath();
    }
    std::string cache = !options_.cacheDir.empty() ? options_.cacheDir : global_.cacheDir;
    // A headless run keeps its cache inside the data folder, so a temporary one goes away together
    // with it.
    cacheDir_ = !cache.empty() ? fs::path(cache)
                               : (options_.headless ? dataDir_ / "cache" : AppPaths::TemporaryCachePath());
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    fs::create_directories(cacheDir_, ec);
    // Errors from creating the folders are passed over; what counts is whether the data folder is
    // there now.
    if (!fs::is_directory(dataDir_)) {
        if (error) *error = "Cannot use the data folder " + dataDir_.string();
        return false;
    }

    // The lock comes before the store is opened, so a run that does not get it never opens the
    // player's values.
    if (!lock_.Acquire(dataDir_, error)) return false;
    AppPaths::SetPersistentDataPath(dataDir_);
    AppPaths::SetTemporaryCachePath(cacheDir_);
    // The player's imported songs are found after the shipped ones.
    Resources::AddFallback(dataDir_ / "ImportedSongs");
    PlayerPrefs::Open(AppPaths::PreferenceStorePath());

    const long long seed = options_.seed >= 0 ? options_.seed : global_.seed;
    // Negative means no seed was asked for; 0 is a valid seed.
    if (seed >= 0) Utils::Seed(static_cast<std::uint64_t>(seed));

    engine_ = std::make_unique<Engine>();
    Time::SetTargetFrameRate(options_.fps);
    SaveProblemNotice::Create()->notInScene = SceneRegistry::kStartup;

    if (!options_.headless || options_.render) {
        RenderHostOptions ro;
        ro.headless = options_.headless;
        ro.width = options_.width;
        ro.height = options_.height;
        ro.renderScale = options_.renderScale;
        ro.vsync = options_.vsync;
        std::string why;
        render_ = RenderHost::Create(*engine_, ro, &why);
        if (!render_) {
            // Replaces the general failure code 1, so the caller can tell this failure from the
            // others.
            failureCode_ = Window::kNoDisplayExitCode;
            if (error) *error = why;
            return false;
        }
        if (options_.drawOnDemand) render_->renderSystem().SetDrawEveryFrame(false);
    } else {
        Screen::Reset();  // headless: the native 1080 x 1920 screen
        // Made only when there is no render host; otherwise input_ stays null.
        input_ = std::make_unique<InputSystem>();
        engine_->AddSubsystem(input_.get());
    }
    physics_ = std::make_unique<PhysicsWorld>();
    AudioOptions audio = options_.audio;
    // A headless run forces headless audio, and a window run may still ask for it.
    audio.headless = audio.headless || options_.headless;
    audio_ = std::make_unique<AudioSystem>(audio);
    return true;
}

std::string Runtime::SaveFailure() {
    PreferenceStore& store = PlayerPrefs::Store();
    // The count is read after the retry, so only changes that still fail are reported.
    store.Retry();
    if (store.pendingWrites() == 0) return {};
    return std::to_string(store.pendingWrites()) + " changes could not be saved to " + store.file().string() + ": " +
           store.saveProblem();
}

void Runtime::StepFrame() { engine_->Step(frameTime()); }

bool Runtime::StartOrReport(const char* prefix) {
    std::string error;
    if (Start(&error)) return true;
    std::fprintf(stderr, "%s: %s\n", prefix, VisibleText::Escape(error).c_str());
    return false;
}

int Runtime::RunWindowLoop() {
    WindowRunLoop loop(*this);
    return loop.Run();
}

}  // namespace zen::app

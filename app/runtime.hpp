#pragma once
// Everything a run of the game needs, put together once: the engine with its input, physics, audio
// and rendering (a window, the software frame in memory, or none), the player's data folder and
// the shared random seed. Commands build one, load a scene and step it.
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "platform/audio/audio_options.hpp"
#include "platform/storage/data_folder_lock.hpp"

namespace zen {
class Engine;
class AudioSystem;
class PhysicsWorld;
class RenderHost;
class InputSystem;
}  // namespace zen

namespace zen::app {

struct RuntimeOptions {
    /// No window: a fixed frame time, the simulated audio device.
    bool headless = true;
    /// Headless only: draw every frame with the software backend (screenshots, frame timing).
    bool render = false;
    /// With render: draw only when asked (RenderSystem::RenderFrame), not every frame.
    bool drawOnDemand = false;
    /// Window size, or the headless frame size when rendering.
    int width = 540;
    int height = 960;
    float renderScale = 1.f;
    /// Frames per second of the headless clock (and the window's target).
    int fps = 60;
    /// Window runs: present in step with the display's refresh.
    bool vsync = true;
    AudioOptions audio;
    /// Empty: the global --data-dir, else the platform's per-user folder (headless runs: a fresh
    /// temporary folder).
    std::string dataDir;
    std::string cacheDir;
    long long seed = -1;

    /// A program window of this size, everything else as above.
    static RuntimeOptions Window(int width, int height) {
        RuntimeOptions o;
        o.headless = false;
        o.width = width;
        o.height = height;
        return o;
    }
};

class Runtime {
public:
    Runtime(const RuntimeOptions& options, const GlobalOptions& global);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Opens everything. False with a message for the player (no display: see exitCodeOnFailure).
    bool Start(std::string* error);
    /// Start, printing "PREFIX: reason" (control bytes escaped) on standard error when it fails.
    bool StartOrReport(const char* prefix);
    int exitCodeOnFailure() const { return failureCode_; }

    Engine& engine() { return *engine_; }
    AudioSystem* audio() { return audio_.get(); }
    RenderHost* renderHost() { return render_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    float frameTime() const { return 1.f / static_cast<float>(options_.fps); }

    /// Tries once more to save what is waiting; empty when everything is saved, else why not
    /// ("3 changes could not be saved: the disk is full"). Commands exit non-zero with it.
    std::string SaveFailure();

    /// One headless frame of 1/fps seconds.
    void StepFrame();
    /// Window loop in real time until the window closes or the game quits; returns the exit code.
    int RunWindowLoop();

private:
    RuntimeOptions options_;
    GlobalOptions global_;
    std::filesystem::path dataDir_;
    std::filesystem::path cacheDir_;
    bool ownsDataDir_ = false;
    DataFolderLock lock_;
    int failureCode_ = 1;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RenderHost> render_;
};

}  // namespace zen::app

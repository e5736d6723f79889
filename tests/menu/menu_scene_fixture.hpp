#pragma once
// The menu scene headless: a fresh engine and in-memory store per test, the simulated audio
// device, the shipped song library, a temporary data folder, analytics kept in memory, and a
// stand-in "Game" scene so that starting a run can be watched without playing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "menu/hub/menu_manager.hpp"
#include "menu/hub/menu_scene_builder.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/scene_loading/scene_loader_async.hpp"
#include "tests/storage/temp_folder.hpp"

using zen::testing::TempFolder;

namespace zen::test {

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Tweens::Clear();
        libraryLoaded_ = false;  // a test may tear down and set up again: the fresh engine loads it anew
        engine = std::make_unique<Engine>();
        input_ = std::make_unique<InputSystem>();
        engine->AddSubsystem(input_.get());
        PlayerPrefs::OpenInMemory();
        AppPaths::SetPersistentDataPath(data_.path());
        AppPaths::SetTemporaryCachePath(data_.path() / "cache");
        Input::Reset();
        Time::SetTimeScale(1);
        AudioOptions o;
        o.headless = true;
        audio = std::make_unique<AudioSystem>(o);
        AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>((data_ / "analytics.jsonl").string()));
    }
    void TearDown() override {
        AudioLoader::WaitForWorkers();
        engine->DestroyAll();
        audio.reset();
        engine.reset();
        input_.reset();
        Tweens::Clear();
        SceneManager::Reset();
        AppPaths::SetPersistentDataPath({});
        AppPaths::SetTemporaryCachePath({});
    }

    /// The long-lived objects start-up would have made, with the shipped library loaded.
    void LongLived() {
        GameManager::Instance();
        SongManager* sm = SongManager::Instance();
        if (sm->listSongsData.empty() && !libraryLoaded_) sm->LoadSongsDataFromFile();
        libraryLoaded_ = true;
        for (Component* c : std::initializer_list<Component*>{SoundManager::Instance(), SceneLoaderAsync::Instance(),
                                                             AnalyticsTracker::Instance()})
            if (!c->gameObject().parent()) GameObject::DontDestroyOnLoad(&c->gameObject());
    }
    /// Loads "Menu" at once and runs its first frame.
    void OpenMenu() {
        LongLived();
        MenuSceneBuilder::Register();
        // Registered builders outlive a test: this one must count for this fixture.
        SceneManager::Register("Game", [this] {
            ++gameScenesBuilt;
            GameObject::Create("GameStandIn");
        });
        SceneManager::LoadSceneImmediate("Menu");
        Frames(1);
    }
    MenuManager* hub() { return MenuSceneBuilder::Current().menuManager; }
    ListSongViewController* songs() { return MenuSceneBuilder::Current().listSongViewController; }

    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    /// Steps until pred holds; frames taken, or -1 after limit. Waits for audio decoding between
    /// frames so asynchronous loads complete in a repeatable number of frames.
    template <class Pred>
    int FramesUntil(Pred pred, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            AudioLoader::WaitForWorkers();
            Frames(1);
            if (pred()) return i;
        }
        return -1;
    }
    /// Presses a button as its click would.
    static void Click(Button* b) {
        ASSERT_NE(b, nullptr);
        b->Invoke();
    }
    static Button* FindButton(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    static std::string TextOf(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        Label* l = o ? o->GetComponent<Label>() : nullptr;
        return l ? l->text() : "<no label " + name + ">";
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsTracker::Client().sent()) names.push_back(e.name);
        return names;
    }
    static int CountEvent(const std::string& name) {
        auto n = Events();
        return static_cast<int>(std::count(n.begin(), n.end(), name));
    }
    /// The open popups' root names under the overlay canvas.
    static std::vector<std::string> OpenPopups() {
        std::vector<std::string> out;
        if (GameObject* c = GameObject::FindWithTag("CanvasOverlay"))
            for (Transform* t : c->transform().children())
                if (!t->gameObject().isDestroyed()) out.push_back(t->gameObject().name());
        return out;
    }
    /// The scene loader finished (cover faded out).
    void WaitForLoader() {
        FramesUntil([] { return !SceneLoaderAsync::Instance()->isLoading(); }, 600);
    }

    static constexpr float kDt = 1.f / 60.f;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<InputSystem> input_;
    TempFolder data_{"zen-menu-"};
    int gameScenesBuilt = 0;
    bool libraryLoaded_ = false;
};

}  // namespace zen::test

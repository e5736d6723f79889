// `zentrova demo services --show video|interstitial|signin|board|promo [--headless] [--screenshot FILE]`:
// the screens of the local services over the menu background, in a window or drawn in memory. The
// board is filled with ten sample players first; the sign-in panel shows a name being typed. Runs
// on a fresh temporary data folder, so nothing of the player's is touched.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "app/command_registry.hpp"
#include "data/song_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_host.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/ads/ad_mediation.hpp"
#include "services/ads/local_ad_provider.hpp"
#include "services/leaderboards/games_service.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/leaderboards/local_games_service.hpp"
#include "services/promo/in_house_cross_promotion_helper.hpp"

namespace {
namespace fs = std::filesystem;

// Puts one service screen on display inside a throwaway environment. RunDemo makes a temporary
// data folder, opens the preferences in it, creates engine and render host, draws the background
// and calls the service picked by --show; the other helpers supply sample scores and promotion
// cards. It then steps frames, optionally captures the last one, and tears down in reverse: scene,
// engine, preferences, folder. The result code also steers the flow, since a nonzero value skips
// both the frame loop and the screenshot.
struct DemoOptions {
    std::string show = "video";
    std::string screenshot;
    int frames = -1;  // headless default 90; window until closed
};

void Background() {
    zen::Canvas* canvas = zen::UiBuilder::CreateCanvas("CanvasOverlay", 0);
    auto* bg = zen::UiBuilder::CreatePanel("background", &canvas->gameObject())->AddComponent<zen::Image>();
    // When the picture can't be loaded, a plain white sprite tinted dark blue stands in; a loaded
    // picture keeps its own colours.
    zen::SpritePtr s = zen::Sprites::TryLoad("Backgrounds/bg_menu");
    bg->SetSprite(s ? s : zen::Sprites::White());
    if (!s) bg->SetColor(zen::Color(0.1f, 0.1f, 0.2f, 1));
}

// Ten sample players on the first song's board, the demo's own player among them.
void FillBoard(zen::LocalGamesService& games, const std::string& board) {
    // "Mia" has to stay in this list: the board screen stores that name as the local player's,
    // which is what puts the player among the rows.
    const char* names[] = {"Aiko", "\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94", "Mateo", "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89",
                           "Jonas", "Priya", "Mia", "Oluwaseun", "Chen Wei", "Zo\xC3\xAB"};
    std::int64_t score = 48210;
    int day = 24;
    for (const char* n : names) {
        games.store().Submit(board, n, score, "2026-12-" + std::to_string(day) + " 18:30:00,000");
        // Uneven gaps keep the scores strictly falling without looking generated. Day 24 gives 24
        // % 3 = 0, so 48210 drops by 3170 to 45040; day 23 gives 2, so the next drop is 3592, to
        // 41448. The tenth player ends at 17781, still positive.
        score -= 3170 + 211 * (day % 3);
        // Stops at 11 so the day always has two digits in the date text above; ten names only get
        // down to 14.
        day = day > 11 ? day - 1 : day;
    }
}

// Two promotion cards made from the game's own artwork, in an overlay folder of the demo's.
void MakePromotionCards(const fs::path& overlay) {
    // Each card is a picture and a text file sharing one base name, such as neonmile.png and
    // neonmile.txt.
    const fs::path folder = overlay / "Promotions";
    fs::create_directories(folder);
    const std::pair<const char*, const char*> cards[] = {{"neonmile", "Neon Mile - race the night skyline"},
                                                         {"tidepool", "Tide Pool - a calm one-touch swim"}};
    for (const auto& [art, link] : cards) {
        auto file = zen::Resources::FindFile(std::string("Artwork/") + art, zen::Resources::kSpriteExtensions);
        // Without its artwork a card is left out entirely, so no text file is written without a
        // picture to go with it.
        if (!file) continue;
        std::error_code ec;
        fs::copy_file(*file, folder / (std::string(art) + ".png"), fs::copy_options::overwrite_existing, ec);
        std::ofstream(folder / (std::string(art) + ".txt")) << link << "\n";
    }
    // Added last, once the files are in place.
    zen::Resources::AddOverlay(overlay);
}

int RunDemo(const DemoOptions& o, bool headless) {
    std::random_device rd;
    // The random suffix keeps demos running at the same time in separate folders.
    const fs::path data = fs::temp_directory_path() / ("zentrova-demo-" + std::to_string(rd()));
    fs::create_directories(data);
    // Must come before the store is opened, or the demo would write to the player's own
    // preferences.
    zen::AppPaths::SetPersistentDataPath(data);
    zen::PlayerPrefs::Open(zen::AppPaths::PreferenceStorePath());
    int rc = 0;
    {
        // This scope ends the host and engine before the preferences are closed and the folder is
        // deleted below.
        zen::Engine engine;
        zen::RenderHostOptions ho;
        ho.headless = headless;
        ho.title = "Zentrova - services demo";
        std::string error;
        auto host = zen::RenderHost::Create(engine, ho, &error);
        // Returning here bypasses the cleanup at the end of the function, so the store and folder
        // are dealt with on the spot. Anything added to that cleanup is needed here too.
        if (!host) {
            std::fprintf(stderr, "%s\n", error.c_str());
            zen::PlayerPrefs::Close();
            fs::remove_all(data);
            return zen::Window::kNoDisplayExitCode;
        }
        Background();
        zen::SongManager::Instance()->LoadSongsDataFromFile();
        zen::GamesServiceManager::Instance();
        engine.Step(1.f / 60);  // the services' first frame
        const auto& songs = zen::SongManager::Instance()->listSongsData;
        // The made-up id covers an empty song list, where front() would be undefined.
        const std::string board = songs.empty() ? "lb_demo" : songs.front().idLeaderboard;
        if (o.show == "video" || o.show == "interstitial") {
            zen::LocalAdProvider* ads = zen::AdMediation::Local();
            // The default headless run steps 90 frames of 1/60 s, or 1.5 s, well short of these
            // five seconds, so its screenshot falls in the middle of the ad.
            ads->SetRewardedAvailable(true);
            ads->videoSeconds = 5;
            ads->interstitialSeconds = 5;
            if (o.show == "video") {
                ads->ShowRewardedVideo();
            } else {
                ads->LoadInterstitial();
                // One frame between loading and showing lets the provider process the load.
                engine.Step(1.f / 60);
                ads->ShowInterstitial();
            }
        } else if (o.show == "signin") {
            zen::GamesServiceManager::Instance()->LogIn();
            // Typed after LogIn, so the text arrives with the sign-in already under way.
            zen::Input::InjectText("Zo\xC3\xAB");
        } else if (o.show == "board") {
            zen::LocalGamesService* games = zen::GamesService::Local();
            FillBoard(*games, board);
            zen::PlayerPrefs::SetString(zen::LocalGamesService::kNameKey, "Mia");
            // Sets up the answer before the board is opened, so a sign-in request on the way
            // doesn't leave the demo waiting for input.
            games->AnswerNextSignIn(true);
            zen::GamesServiceManager::Instance()->OnShowLeaderBoard(board);
        } else if (o.show == "promo") {
            // The cards have to exist before the promotion helper is initialized; the three frames
            // after that give it time to get ready.
            MakePromotionCards(data / "overlay");
            auto* promo = Corvella::CrossPromotion::InHouseCrossPromotionHelper::Instance();
            promo->Initialize();
            for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
            promo->ShowRewardVideoAds([](bool ok) { zen::LogInfo(std::string("promotion finished: ") + (ok ? "yes" : "no")); });
        } else {
            // The option check on the command line already rejects other names; this branch guards
            // RunDemo itself and still goes through the normal cleanup.
            std::fprintf(stderr, "--show takes video, interstitial, signin, board or promo\n");
            rc = 2;
        }
        // A negative count means no limit. An explicit --frames wins in both modes, and 0 runs no
        // frames at all.
        const int frames = o.frames >= 0 ? o.frames : (headless ? 90 : -1);
        auto last = std::chrono::steady_clock::now();
        for (long f = 0; rc == 0 && (frames < 0 || f < frames); ++f) {
            if (!host->PumpEvents() || engine.quitRequested()) break;
            if (headless) {
                // Fixed steps without sleeping: headless runs go as fast as they can, yet advance
                // the same time per frame.
                engine.Step(1.f / 60);
                continue;
            }
            // Paces the window at about 60 frames a second but steps by the time really elapsed,
            // so a frame that took 25 ms advances the engine by 0.025 s.
            std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
            const auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        // Has to happen before DestroyAll, while there is still a scene to draw.
        if (rc == 0 && !o.screenshot.empty()) rc = zen::Screenshot::Capture(o.screenshot) ? 0 : 1;
        engine.DestroyAll();
    }
    zen::PlayerPrefs::Close();
    // With an error code the removal can't throw, and leftover files don't change the command's
    // result.
    std::error_code ec;
    fs::remove_all(data, ec);
    return rc;
}

zen::app::CommandRegistration reg(
    "demo services", "Show the rewarded video, interstitial, sign-in panel, board screen or a promotion card",
    [](CLI::App& cmd, zen::app::GlobalOptions& global) {
        auto o = std::make_shared<DemoOptions>();
        cmd.add_option("--show", o->show, "video, interstitial, signin, board or promo")
            ->check(CLI::IsMember({"video", "interstitial", "signin", "board", "promo"}));
        cmd.add_option("--screenshot", o->screenshot, "Write the last frame to this PNG file");
        cmd.add_option("--frames", o->frames, "Frames to run (headless default 90; window: until closed)");
        // The headless flag is read when the command runs, not here, because the global options
        // aren't parsed yet at this point.
        return [o, &global] { return RunDemo(*o, global.headless); };
    });

}  // namespace

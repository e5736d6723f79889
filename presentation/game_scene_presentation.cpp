/*
 * Assembles the visual layer of the game scene from a GameSceneContext and publishes the results
 * back into it. Scenery is built first, then the colour manager receives pointers to the
 * background, bars and ambient particles, then the effects manager receives the colour manager,
 * and the canvas panels follow. The game controller and world manager are linked at the end, since
 * they copy pointers the earlier steps produce. Missing optional objects, such as the canvas,
 * player or camera, cause their part to be skipped or replaced by a fallback.
 */
#include "presentation/game_scene_presentation.hpp"

#include <string>
#include <vector>

#include "game/game_controller.hpp"
#include "game/game_scene_context.hpp"
#include "game/player_manager.hpp"
#include "game/world_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/pool.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/change_color_manager.hpp"
#include "presentation/color_crazy_manager.hpp"
#include "presentation/fx_game_manager.hpp"
#include "presentation/fx_templates.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/game_panels.hpp"
#include "presentation/pause_panel.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/main_camera_manager.hpp"
#include "presentation/panel_presenter.hpp"
#include "presentation/real_time_reflect.hpp"
#include "platform/render/reflection_probe.hpp"
#include "presentation/resize_background_size.hpp"
#include "presentation/countdown_view.hpp"
#include "presentation/scroll_background.hpp"
#include "presentation/spectrum_kernel.hpp"
#include "presentation/spectrum_light.hpp"
#include "presentation/spectrum_part_start_color.hpp"
#include "presentation/spectrum_part_vel_z.hpp"
#include "presentation/spectrum_size.hpp"
#include "presentation/spectrum_vis.hpp"
#include "presentation/spectrum_vis1.hpp"
#include "presentation/tap_to_start_screen.hpp"
#include "presentation/ui_revival.hpp"

namespace zen {

namespace {
// One colour theme. The name is also the suffix of the art paths "Backgrounds/bg_" and
// "Walls/wall_", so renaming a theme without its pictures leaves it with plain white sprites.
struct SetLook {
    const char* name;
    Color color, mode2, pMin, pMax;
    channelColour channel;
};
// The first row is the starting look: bars and particles take their initial colours from kSets[0],
// and the first background picture is "bg_blue" by name, so keep blue first. The channel does not
// always follow the name: yellow uses red and pink uses all.
const SetLook kSets[4] = {
    {"blue", Color::Rgb8(47, 168, 255), Color::Rgb8(120, 210, 255), Color::Rgb8(40, 120, 255, 150),
     Color::Rgb8(150, 230, 255, 200), channelColour::blue},
    {"yellow", Color::Rgb8(255, 201, 60), Color::Rgb8(255, 230, 130), Color::Rgb8(255, 150, 40, 150),
     Color::Rgb8(255, 240, 150, 200), channelColour::red},
    {"green", Color::Rgb8(53, 242, 138), Color::Rgb8(140, 255, 190), Color::Rgb8(30, 200, 110, 150),
     Color::Rgb8(170, 255, 200, 200), channelColour::green},
    {"pink", Color::Rgb8(255, 79, 210), Color::Rgb8(255, 160, 235), Color::Rgb8(220, 60, 200, 150),
     Color::Rgb8(255, 180, 250, 200), channelColour::all},
};

// The caller picks the fallback, so a missing glow or ring can become a circle while a missing
// wall or background becomes a white block.
SpritePtr Pic(const std::string& path, SpritePtr fallback) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : fallback;
}

/// A white bar whose pivot is its bottom edge, so stretching y grows it upwards.
SpritePtr BarSprite() {
    // 64 bytes of 255 make 4 x 4 opaque white pixels at four bytes each. The static keeps one
    // sprite that all the bars share and tint.
    static SpritePtr bar = Sprites::FromPixels("spectrum_bar", 4, 4, std::vector<std::uint8_t>(64, 255), 100.f,
                                               {0.5f, 0.f});
    return bar;
}

// Creates a row of bars under one parent, then adds the component that drives them to that parent.
// `equalised` selects SpectrumVis1, which is handed back through its base type so both kinds fit
// in one list, and gives it a lower sizePower.
SpectrumVis* BuildBars(GameObject* parent, const char* name, bool equalised, Vec3 pos, float angle, int bars,
                       float spacing, Vec2 barSize) {
    GameObject* row = GameObject::Create(name, parent);
    row->transform().SetLocalPosition(pos);
    row->transform().SetLocalEulerAngles({0, 0, angle});
    for (int i = 0; i < bars; ++i) {
        GameObject* b = GameObject::Create("Bar", row);
        // Centres the row on its parent: with 32 bars the offsets run from -15.5 to +15.5 times
        // the spacing.
        b->transform().SetLocalPosition({(i - (bars - 1) * 0.5f) * spacing, 0, 0});
        b->transform().SetLocalScale({1, 0.2f, 1});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->SetSprite(BarSprite());
        sr->SetSize(barSize);
        sr->SetBlend(BlendMode::Additive);
        sr->SetSortingLayerName("Background");
        // Orders within the "Background" layer: light strips 2, pulse ring 3, spectrum lights 4,
        // bars 5, particles 8. A new layer has to be slotted into this sequence.
        sr->SetSortingOrder(5);
    }
    SpectrumVis* vis = equalised ? row->AddComponent<SpectrumVis1>() : row->AddComponent<SpectrumVis>();
    vis->barColor = kSets[0].color.WithAlpha(0.55f);
    vis->currentChannel = kSets[0].channel;
    vis->sizePower = equalised ? 14.f : 20.f;
    return vis;
}

// Shared setup for both emitters, starting in the first theme's colours; callers then adjust what
// differs, such as the particle cap.
ParticleSystem* BuildParticles(GameObject* parent, const char* name, Vec3 pos, std::uint32_t seed, float rate,
                               float sizeMin, float sizeMax, Vec2 box) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(pos);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetShape(EmitShape::Box, 0, 25, box);
    ps->SetEmissionRate(rate);
    ps->SetStartLifetime(2.5f, 4.f);
    ps->SetStartSpeed(0.5f, 1.4f);
    ps->SetStartSize(sizeMin, sizeMax);
    ps->SetStartColor(kSets[0].pMin, kSets[0].pMax);
    ps->SetFadeOut(true);
    // At a rate of 8 and a longest life of 4 seconds about 32 particles are alive at once, so this
    // cap leaves headroom.
    ps->SetMaxParticles(48);
    ps->SetSprite(Pic("Effects/particle", Sprites::Circle()));
    ps->SetBlend(BlendMode::Additive);
    ps->SetSeed(seed);
    ps->SetSortingLayerName("Background");
    ps->SetSortingOrder(8);
    return ps;
}
}  // namespace

// Run it after the context's camera, player, controller, world manager and canvases are set: they
// are read here once, and one that is set later will not be linked.
void BuildGameScenePresentation(GameSceneContext& ctx) {
    GameObject* follow = ctx.mainObjectCameraFollow;
    GameObject* root = GameObject::Create("Presentation", ctx.sceneRoot);
    // Without camera measurements the view is taken as 20 units high and, at a 9:16 portrait
    // ratio, 11.25 wide.
    const float halfH = ctx.cameraHalfHeight > 0 ? ctx.cameraHalfHeight : 10.f;
    const float viewW = ctx.screenWidthWorld > 0 ? ctx.screenWidthWorld : 2 * halfH * 0.5625f;

    // One spectrum for every music-driven component, refreshed before they read it.
    GameObject::Create("SpectrumKernel", root)->AddComponent<SpectrumKernel>();
    ColorCrazyManager* crazy = GameObject::Create("ColorCrazyManager", root)->AddComponent<ColorCrazyManager>();
    (void)crazy;

    // Camera follow: the rig (camera's parent) follows the player's height.
    if (follow) {
        auto* cam = follow->AddComponent<MainCameraManager>();
        // Without a player the camera still gets its follower, but playerTransform is not set
        // here.
        if (ctx.player) cam->playerTransform = &ctx.player->transform();
    }

    // Scenery that travels with the camera: the stretched background, the scrolling light layer,
    // the spectrum bars, lights and particles.
    GameObject* scenery = GameObject::Create("Scenery", follow ? follow : root);
    scenery->transform().SetLocalPosition({0, 0, 30});
    GameObject* bg = GameObject::Create("Background", scenery);
    auto* bgSR = bg->AddComponent<SpriteRenderer>();
    bgSR->SetSprite(Pic("Backgrounds/bg_blue", Sprites::White()));
    bgSR->SetSortingLayerName("Background");
    bg->AddComponent<ResizeBackgroundSize>();

    // Two stacked layers of soft light strips scroll down at the climbing speed and wrap.
    const float layerH = 2 * halfH;
    GameObject* scroll = GameObject::Create("ScrollLayers", scenery);
    // Moves the origin to the bottom edge of the view, so layer 0 covers the screen and layer 1
    // the same height above it. With halfH = 10 they span -10 to 10 and 10 to 30.
    scroll->transform().SetLocalPosition({0, -halfH, -1});
    for (int k = 0; k < 2; ++k) {
        GameObject* layer = GameObject::Create("ScrollLayer", scroll);
        layer->transform().SetLocalPosition({0, k * layerH, 0});
        auto* sb = layer->AddComponent<ScrollBackground>();
        // Both distances equal the spacing between the two layers; if layerH and these values
        // drift apart, the strips no longer line up when a layer wraps.
        sb->groundHorizontalLength = layerH;
        sb->posY = layerH;
        sb->gameController = ctx.gameController;
        for (int i = 0; i < 5; ++i) {
            GameObject* strip = GameObject::Create("Strip", layer);
            // Scatters the strips by arithmetic, not chance, so the layout is the same on each
            // run. Layer 0 gets the fractions 0, 0.7, 0.4, 0.1 and 0.8, and layer 1 gets 0.1, 0.8,
            // 0.5, 0.2 and 0.9, so the two layers don't look alike.
            const float x = ((i * 37 + k * 11) % 10 / 10.f - 0.5f) * viewW * 0.9f;
            // Puts each strip in the middle of its own fifth of the layer: heights 2, 6, 10, 14
            // and 18 when layerH is 20.
            strip->transform().SetLocalPosition({x, (i + 0.5f) * layerH / 5, 0});
            auto* sr = strip->AddComponent<SpriteRenderer>();
            sr->SetSprite(Sprites::Glow());
            sr->SetSize({0.5f, 2.6f});
            sr->SetColor(Color(0.55f, 0.6f, 1, 0.22f));
            sr->SetBlend(BlendMode::Additive);
            sr->SetSortingLayerName("Background");
            sr->SetSortingOrder(2);
        }
    }

    std::vector<SpectrumVis*> bars;
    // The spacing of viewW / 32 spreads 32 bars over the full width, and bars of viewW / 40 fill
    // 80% of their slot, leaving visible gaps.
    bars.push_back(BuildBars(scenery, "SpectrumBottom", false, {0, -halfH, -2}, 0, 32, viewW / 32, {viewW / 40, 0.45f}));
    // Turned by 180 degrees so that bars with a bottom pivot hang from the top edge and grow
    // downwards; the turn also reverses their left-to-right order.
    bars.push_back(BuildBars(scenery, "SpectrumTop", true, {0, halfH, -2}, 180, 24, viewW / 24, {viewW / 34, 0.3f}));

    GameObject* pulse = GameObject::Create("Pulse", scenery);
    pulse->transform().SetLocalPosition({0, halfH * 0.35f, -1.5f});
    pulse->transform().SetLocalScale({2.2f, 2.2f, 1});
    auto* ring = pulse->AddComponent<SpriteRenderer>();
    ring->SetSprite(Pic("Effects/ring", Sprites::Circle()));
    ring->SetSize({2.5f, 2.5f});
    ring->SetColor(Color(0.7f, 0.6f, 1, 0.25f));
    ring->SetBlend(BlendMode::Additive);
    ring->SetSortingLayerName("Background");
    ring->SetSortingOrder(3);
    auto* swell = pulse->AddComponent<SpectrumSize>();
    // Equal factors on x and y keep the ring round while it swells.
    swell->scaleFactorX = swell->scaleFactorY = 3.f;
    swell->scaleFactorZ = 1.f;

    // The step of 2 visits only -1 and +1, giving one light near each side of the view.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* l = GameObject::Create("SpectrumLight", scenery);
        l->transform().SetLocalPosition({side * viewW * 0.45f, halfH * 0.8f, -1.5f});
        auto* light = l->AddComponent<Light2D>();
        light->SetColor(Color(0.6f, 0.4f, 1, 1));
        light->SetRange(3.5f);
        light->SetSortingLayerName("Background");
        light->SetSortingOrder(4);
        // The left and right lights read different channels, so they need not pulse in step.
        l->AddComponent<SpectrumLight>()->audioChannel = side < 0 ? 3 : 5;
    }

    // Ambient dots in the set's colours, and a sparse emitter that flares on the beat.
    std::vector<ParticleSystem*> particles{
        BuildParticles(scenery, "AmbientParticles", {0, -halfH - 0.5f, -1}, 7, 8, 0.06f, 0.16f, {viewW, 1.f})};
    // Deliberately kept out of `particles`, the list given to the colour manager: its colours come
    // from the SpectrumPartStartColor below, and a theme change should not compete with that.
    ParticleSystem* beat = BuildParticles(scenery, "BeatParticles", {0, -halfH - 1.f, -1}, 11, 3, 1, 1, {viewW, 1.f});
    // A rate of 3 with lives of up to 4 seconds keeps about 12 alive, so 14 is enough for these
    // much larger particles.
    beat->SetMaxParticles(14);
    auto* beatColour = beat->gameObject().AddComponent<SpectrumPartStartColor>();
    beatColour->beatColor = Color(1, 0.45f, 0.9f, 0.35f);
    beatColour->normalColor = Color(0.5f, 0.5f, 0.7f, 0.12f);
    beat->gameObject().AddComponent<SpectrumPartVelZ>();

    GameObject* probe = GameObject::Create("ReflectionProbe", root);
    probe->AddComponent<ReflectionProbe>();
    probe->AddComponent<RealTimeReflect>();

    // Colour sets.
    auto* ccm = GameObject::Create("ChangeColorManager", root)->AddComponent<ChangeColorManager>();
    // Themes are appended in kSets order, so an index into setColors is also an index into kSets.
    for (const SetLook& s : kSets) {
        SetColor set;
        set.bg = Pic(std::string("Backgrounds/bg_") + s.name, Sprites::White());
        set.wall = Pic(std::string("Walls/wall_") + s.name, Sprites::White());
        set.color = s.color;
        set.colorMode2 = s.mode2;
        set.currentChannel = s.channel;
        set.colorMinParticleStart = s.pMin;
        set.colorMaxParticleStart = s.pMax;
        ccm->setColors.push_back(set);
    }
    ccm->bgSR = bgSR;
    ccm->spectrumVis = bars;
    ccm->particleBackgrounds = particles;
    ccm->materialsFxBackground = {{Pic("Effects/particle", Sprites::Circle()), BlendMode::Additive},
                                  {Sprites::Circle(), BlendMode::Additive}};
    ctx.changeColorManager = ccm;

    // Effects board and its pool.
    GameObject* canvas = ctx.canvasObj ? ctx.canvasObj : ctx.canvasOverlayObj;
    auto* fx = GameObject::Create("FxGameManager", root)->AddComponent<FxGameManager>();
    fx->gameController = ctx.gameController;
    fx->changeColorManager = ccm;
    // Must come before the preloading, which reads the template fields of this newly created
    // manager.
    RegisterFxTemplates(*fx);
    Pool& pool = PoolManager::Get(FxGameManager::kPool);
    // Creates a few copies up front so the first jumps and hits need not build objects in the
    // middle of play.
    pool.Preload(fx->fxJumpTemplate, 4);
    pool.Preload(fx->fxPerfect, 4);
    pool.Preload(fx->hitBlueTemplate, 2);
    if (canvas) {
        // A last argument of 0 leaves hiding to other code, as with fever time, ready-go and miss.
        // Level-passed and endless-mode share the height 380 and switch themselves off after 2
        // seconds.
        fx->feverTimeObj = BuildBanner(canvas, "FeverTime", "FEVER_TIME", 104, 520, 0);
        fx->levelPassedObj = BuildBanner(canvas, "LevelPassed", "LEVEL_PASSED", 100, 380, 2.f);
        fx->endlessModeObj = BuildBanner(canvas, "EndlessMode", "ENDLESS_MODE", 100, 380, 2.f);
        fx->readyGoObj = BuildBanner(canvas, "ReadyGo", "READY_GO", 104, 0, 0);
        GameObject* hand = UiBuilder::CreateBox("tutorialHandObj", canvas, {0.5f, 0.5f}, {0, -420}, {220, 220});
        // The hand, its plate and its text lie over the play area, so taps have to pass through
        // them while the tutorial runs.
        hand->AddComponent<FadeGroup>()->SetBlocksRaycasts(false);
        auto* handImg = hand->AddComponent<Image>();
        handImg->SetSprite(Pic("UI/hand", Sprites::Circle()));
        handImg->SetRaycastTarget(false);
        // The step's line above the hand, on a soft plate so it reads over any wall.
        Image* plate = UiBuilder::CreateImage("LinePlate", hand, Sprites::White(), {0.5f, 0.5f}, {0, 240}, {1000, 150},
                                              Color(0.02f, 0.01f, 0.08f, 0.55f));
        plate->SetRaycastTarget(false);
        Label* line = UiBuilder::CreateLabel("tutorialLineTxt", hand, "", 54, {0.5f, 0.5f}, {0, 240}, {960, 140});
        line->SetFont("Fonts/DejaVuSans-Bold");
        // Stores the LocalizeText that Attach returns, so the effects manager can change the line
        // by key and it stays localised; the key set here is just the first step's.
        fx->tutorialLineTxt = LocalizeText::Attach(line, FxGameManager::TutorialLineKey(false, 1));
        hand->SetActive(false);
        fx->tutorialHandObj = hand;
        ctx.readyGoObj = fx->readyGoObj;
        ctx.fxHighScoreObj = BuildBanner(canvas, "FxHighScore", "NEW_HIGH_SCORE", 90, 650, 1.5f);
        ctx.missTileObj = BuildBanner(canvas, "MissTile", "MISS", 140, 150, 0);

        // Revival resume countdown, revival panel, results panel (results above revival).
        ctx.countdownRevivalObj =
            &CountdownView::Create(canvas, "countdownRevivalObj", GameController::kRevivalResumeSeconds, 120)->gameObject();
        UIRevival* revival = nullptr;
        ctx.uiRevivalObj = BuildRevivalPanel(canvas, &revival);
        // No null check is needed: the builder writes the component whenever it gets a non-null
        // out pointer. The same holds for the results panel.
        revival->gameController = ctx.gameController;
        GameOverManager* results = nullptr;
        ctx.uiGameOverObj = BuildResultsPanel(canvas, &results);
        results->gameController = ctx.gameController;
        PausePanel::Build(canvas, ctx.gameController);
    }
    // The tap-to-start screen: its invitation in the player's language, the song's name, the intro loop.
    if (GameObject* tap = ctx.tapToStartObj) {
        // Looks for the invitation by the child name "Text"; if the child or its label is missing,
        // the screen is still set up, only without the localised line.
        if (Transform* invite = tap->transform().Find("Text"))
            if (auto* l = invite->gameObject().GetComponent<Label>()) LocalizeText::Attach(l, "TAP_TO_START");
        Label* name = UiBuilder::CreateLabel("songNameTxt", tap, "", 76, {0.5f, 0.5f}, {0, -170}, {1000, 110},
                                             Color::Rgb8(102, 240, 255));
        name->SetFont("Fonts/DejaVuSans-Bold");
        auto* screen = tap->AddComponent<TapToStartScreen>();
        screen->songNameTxt = name;
    }
    ctx.fxGameManager = fx;
    if (ctx.worldManager) {
        ctx.worldManager->changeColorManager = ccm;
        ctx.worldManager->fxGameManager = fx;
    }
    // Comes after the canvas block because it copies pointers stored in the context there; moved
    // earlier, it would hand the controller the old values.
    if (GameController* gc = ctx.gameController) {
        gc->changeColorManager = ccm;
        gc->uiRevivalObj = ctx.uiRevivalObj;
        gc->countdownRevivalObj = ctx.countdownRevivalObj;
        gc->uiGameOverObj = ctx.uiGameOverObj;
        gc->fxHighScore = ctx.fxHighScoreObj;
        gc->missTileObj = ctx.missTileObj;
    }
    PanelPresenter::Install();
}

}  // namespace zen

/*
 * Builds the developer tools under one root object that outlives scene changes: the console panel,
 * the frame-time overlay and the audio overlay. The console component gets pointers to the panels
 * and labels, which it later toggles and fills. All three panels start inactive, while the root is
 * returned as created so that its owner can decide whether to show it.
 */
#include "presentation/developer_tools/developer_tools.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/developer_tools/audio_overlay.hpp"
#include "presentation/developer_tools/developer_console.hpp"
#include "presentation/developer_tools/frame_time_overlay.hpp"

namespace zen {

namespace {
const Color kShade(0, 0, 0, 0.7f);
const Color kText(0.85f, 1, 0.9f, 1);

// Lays a faint full-size plate and then the bar at the same place, so the unfilled part stays
// visible behind it. Returns only the bar, empty at first, for the overlay to fill.
Image* Meter(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, FillMethod fill) {
    UiBuilder::CreateImage(name + "Back", parent, Sprites::White(), {0, 1}, pos, size, Color(1, 1, 1, 0.15f))
        ->SetRaycastTarget(false);
    Image* bar = UiBuilder::CreateImage(name, parent, Sprites::White(), {0, 1}, pos, size, Color(0.4f, 0.9f, 1, 1));
    bar->SetRaycastTarget(false);
    bar->SetFill(fill, 0);
    return bar;
}
}  // namespace

// Call it once: each call creates another persistent root.
GameObject* DeveloperTools::Build() {
    GameObject* root = GameObject::Create("gmCommand");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>()->Stretch();
    // The high sorting order draws the tools above canvases with a lower one.
    root->AddComponent<Canvas>()->SetSortingOrder(1000);
    // Sits on the root and not on the panel, since it must keep receiving updates to notice F1
    // while the panel is hidden.
    auto* console = root->AddComponent<DeveloperConsole>();

    // The console: a command line and its last lines across the bottom of the screen.
    GameObject* panel = UiBuilder::CreateBox("consolePanel", root, {0.5f, 0}, {0, 170}, {1040, 320});
    // Not a raycast target, so the shade does not catch taps meant for what lies beneath.
    UiBuilder::CreateImage("consoleBack", panel, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {1040, 320}, kShade)
        ->SetRaycastTarget(false);
    console->outputText = UiBuilder::CreateLabel("outputText", panel, "", 26, {0.5f, 0.5f}, {0, 30}, {1000, 240}, kText);
    // Refresh joins the lines oldest first, so aligning to the bottom keeps the newest just above
    // the prompt.
    console->outputText->SetAlignment(TextAnchor::LowerLeft);
    // The starting text equals what Refresh shows for an empty input.
    console->inputText = UiBuilder::CreateLabel("inputText", panel, "> _", 30, {0.5f, 0.5f}, {0, -130}, {1000, 44});
    console->inputText->SetAlignment(TextAnchor::MiddleLeft);
    console->consolePanel = panel;
    panel->SetActive(false);

    // Frame times, top left.
    // Two lines: frame times, and the tap-to-picture latency once taps were shown.
    GameObject* fps = UiBuilder::CreateBox("fpsOverlay", root, {0, 1}, {260, -50}, {500, 84});
    UiBuilder::CreateImage("fpsBack", fps, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {500, 84}, kShade)
        ->SetRaycastTarget(false);
    auto* ft = fps->AddComponent<FrameTimeOverlay>();
    ft->fpsText = UiBuilder::CreateLabel("fpsText", fps, "", 26, {0.5f, 0.5f}, {0, 0}, {480, 80}, kText);
    console->fpsOverlay = fps;
    fps->SetActive(false);

    // Channel meters and spectrum bins, below it.
    GameObject* audio = UiBuilder::CreateBox("audioOverlay", root, {0, 1}, {260, -250}, {500, 380});
    UiBuilder::CreateImage("audioBack", audio, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {500, 380}, kShade)
        ->SetRaycastTarget(false);
    auto* ao = audio->AddComponent<AudioOverlay>();
    // AudioOverlay finds widgets by position, so captions and meters must be pushed in channel
    // order, music first.
    for (int i = 0; i < AudioOverlay::kChannelRows; ++i) {
        // Rows step down by 34 units, from -24 for the music to -160 for the fifth row.
        const float y = -24.f - 34.f * float(i);
        ao->channelTexts.push_back(UiBuilder::CreateLabel("channelText" + std::to_string(i), audio, "", 22, {0, 1},
                                                          {80, y}, {150, 30}, kText));
        ao->channelMeters.push_back(Meter("channelMeter" + std::to_string(i), audio, {320, y}, {300, 20},
                                          FillMethod::Horizontal));
    }
    for (int b = 0; b < AudioOverlay::kBins; ++b) {
        // Eight columns 58 units apart run from x = 40 to x = 446, inside the 500-unit panel.
        const float x = 40.f + 58.f * float(b);
        // Pushed in bin order for the same reason as the channel rows; these bars fill vertically.
        ao->binBars.push_back(Meter("binBar" + std::to_string(b), audio, {x, -260}, {40, 150}, FillMethod::Vertical));
        ao->binTexts.push_back(
            UiBuilder::CreateLabel("binText" + std::to_string(b), audio, "", 20, {0, 1}, {x, -355}, {56, 26}, kText));
    }
    console->audioOverlay = audio;
    audio->SetActive(false);
    return root;
}

}  // namespace zen

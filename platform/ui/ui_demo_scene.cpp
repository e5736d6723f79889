/*
 * Builds a complete sample scene from code: two sprites are drawn pixel by pixel, world objects
 * are set up under one root, and an overlay canvas gets labels, a list and two buttons. All
 * objects are made between BeginBuild and EndBuild, and the list is filled only after that. From
 * then on the list pulls its rows from a data source that lives in a component on the list's own
 * object, and the buttons write to the status label through their listeners.
 */
#include "platform/ui/ui_demo_scene.hpp"

#include <cmath>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/scroll_list_data_source.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {
namespace {

constexpr float kPi = 3.14159265f;

// Stand-in art: a rounded tile with a vertical gradient, and an arrow that shows mirroring.
SpritePtr MakeTile() {
    const int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // dx and dy say how far the pixel centre lies outside an inner square with half side
            // 32 - 12 = 20; inside it both are 0. Their combined length d therefore rounds the
            // corners with a radius of about 12.
            const float dx = std::max(0.f, std::fabs(x + 0.5f - n / 2.f) - (n / 2.f - 12));
            const float dy = std::max(0.f, std::fabs(y + 0.5f - n / 2.f) - (n / 2.f - 12));
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from 1 to 0 as d goes from 11.5 to 12.5, a soft edge one pixel wide. The
            // middle of a side reaches d = 31.5 - 20 = 11.5 and stays opaque, while the corner
            // pixel has d of about 16.3 and is clear.
            const float a = std::clamp(12.5f - d, 0.f, 1.f);
            std::uint8_t* p = &px[(y * n + x) * 4];
            // The grey runs from 255 in row 0 to 192 in row 63. Equal channels give the tile no
            // hue of its own, so one sprite serves every tint.
            const float shade = 0.75f + 0.25f * (1.f - static_cast<float>(y) / n);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * shade);
            p[3] = static_cast<std::uint8_t>(255 * a);
        }
    return Sprites::FromPixels("demo_tile", n, n, std::move(px), 64.f);
}

SpritePtr MakeArrow() {
    const int w = 64, h = 32;
    // The buffer starts at zero, so pixels the loop skips stay fully transparent.
    std::vector<std::uint8_t> px(w * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cy = std::fabs(y + 0.5f - h / 2.f);
            const bool shaft = x < 40 && cy < 5;
            // The head's half height shrinks from 15.4 at x = 36 to 0.55 at x = 63, which puts the
            // tip at the right edge. The shaft runs on to x = 39, so the two parts overlap without
            // a gap.
            const bool head = x >= 36 && cy < (w - x) * 0.55f;
            if (!shaft && !head) continue;
            std::uint8_t* p = &px[(y * w + x) * 4];
            p[0] = 255;
            p[1] = 255;
            p[2] = 255;
            p[3] = 255;
        }
    return Sprites::FromPixels("demo_arrow", w, h, std::move(px), 64.f);
}

// Moves its object along a figure of eight so the trail has something to follow.
class DemoOrbit : public Component {
public:
    void Update() override {
        const float t = Time::time() * 1.6f;
        // The vertical wave runs at twice the rate of the horizontal one, so the path crosses
        // itself at (0, 0.35). One round takes 2 * pi / 1.6, about 3.9 seconds. The position comes
        // from the clock and not from the previous position, so the frame rate does not change the
        // path.
        transform().SetLocalPosition({1.9f * std::sin(t), 0.35f + 0.3f * std::sin(2 * t), 0});
    }
};

// Rows of the demo list: a tinted band with its number.
class DemoListSource : public ScrollListDataSource {
public:
    int GetNumberOfCells(ScrollList&) override { return UiDemoScene::kRows; }
    // With the spacing of 8 set in Build a row takes up 104 units, so five or six rows show in the
    // 480 unit viewport.
    float GetCellViewSize(ScrollList&, int) override { return 96.f; }
    GameObject* GetCellView(ScrollList& list, int index, int) override {
        // The factory runs only when the pool has no cell for this key, so it holds just what all
        // rows have in common.
        GameObject* cell = list.DequeueCell("row", [] {
            GameObject* row = GameObject::Create("Row");
            row->AddComponent<RectTransform>();
            auto* bg = row->AddComponent<Image>();
            bg->SetSprite(Sprites::White());
            GameObject* text = UiBuilder::CreatePanel("Text", row);
            auto* l = text->AddComponent<Label>();
            l->SetFontSize(40);
            l->SetAlignment(TextAnchor::MiddleLeft);
            l->SetRaycastTarget(false);
            text->GetComponent<RectTransform>()->SetOffsets({24, 0}, {-24, 0});
            return row;
        });
        // A recycled cell still carries its former row's look, so colour and text must be set on
        // every call, not in the factory.
        const float k = static_cast<float>(index % 10) / 10.f;
        // Odd and even rows get different bands, and green rises with the last digit of the index:
        // 13 gives k = 0.3 and green 0.2 + 0.06 = 0.26.
        cell->GetComponent<Image>()->SetColor(index % 2 ? Color(0.16f, 0.2f + 0.2f * k, 0.35f, 0.9f)
                                                        : Color(0.22f, 0.26f + 0.2f * k, 0.45f, 0.9f));
        cell->GetComponentInChildren<Label>()->SetText("Row " + std::to_string(index + 1));
        return cell;
    }
};

// Keeps the data source alive as long as the scene.
class DemoListOwner : public Component {
public:
    // Held by value, because the list stores only a bare pointer to its source: the address stays
    // valid for as long as this component exists.
    DemoListSource source;
};

}  // namespace

// Returns plain pointers that own nothing, so the handles are good only while the scene's objects
// live.
UiDemoScene::Handles UiDemoScene::Build() {
    Handles h;
    Engine::Get().BeginBuild();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor(Color::Rgb8(18, 22, 40));

    h.root = GameObject::Create("Demo");
    const SpritePtr tile = MakeTile();
    const SpritePtr arrow = MakeArrow();

    // A row of tiles across the colour sets, each on the track layer, one stretched.
    const Color sets[4] = {Color::Rgb8(60, 140, 255), Color::Rgb8(255, 210, 60), Color::Rgb8(70, 220, 120),
                           Color::Rgb8(255, 90, 170)};
    for (int i = 0; i < 4; ++i) {
        GameObject* o = GameObject::Create("Tile" + std::to_string(i), h.root);
        // x takes the values -1.8, -0.6, 0.6 and 1.8, centred on 0, and the turn grows from 0 to
        // 45 degrees.
        o->transform().SetPosition({-1.8f + 1.2f * i, -0.6f, 0});
        o->transform().SetLocalEulerAngles({0, 0, i * 15.f});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(tile);
        sr->SetColor(sets[i]);
        sr->SetSortingLayerName("Track");
    }
    {
        GameObject* wall = GameObject::Create("Wall", h.root);
        wall->transform().SetPosition({-2.35f, 1.2f, 0});
        auto* sr = wall->AddComponent<SpriteRenderer>();
        sr->SetSprite(tile);
        sr->SetSize({0.5f, 3.0f});
        sr->SetColor(sets[0].WithAlpha(0.85f));
        sr->SetSortingLayerName("Background");
    }
    // Two arrows: the second is turned 180 degrees about y and points the other way.
    for (int i = 0; i < 2; ++i) {
        GameObject* o = GameObject::Create(i ? "ArrowMirrored" : "Arrow", h.root);
        o->transform().SetPosition({i ? 1.2f : -1.2f, -1.8f, 0});
        // The half turn shows the sprite from behind, so this arrow would vanish if back faces
        // were culled.
        if (i) o->transform().SetLocalEulerAngles({0, 180, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(arrow);
        sr->SetColor(i ? sets[3] : sets[2]);
        sr->SetSortingLayerName("Player");
    }
    {
        GameObject* glow = GameObject::Create("Glow", h.root);
        glow->transform().SetPosition({0, -3.2f, 0});
        auto* l = glow->AddComponent<Light2D>();
        l->SetColor(Color::Rgb8(120, 200, 255));
        l->SetIntensity(1.6f);
        l->SetRange(1.6f);
        l->SetSortingLayerName("Fx");
        GameObject* core = GameObject::Create("Core", glow);
        auto* sr = core->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprites::Circle());
        sr->SetSize({0.6f, 0.6f});
        sr->SetSortingLayerName("Fx");
        // The core and the light share the "Fx" layer, so the order within the layer has to decide
        // which is on top.
        sr->SetSortingOrder(1);
    }
    {
        GameObject* burst = GameObject::Create("Burst", h.root);
        burst->transform().SetPosition({0, -3.2f, 0});
        auto* ps = burst->AddComponent<ParticleSystem>();
        ps->SetLooping(false);
        ps->SetDuration(1.0f);
        // With no steady emission and no looping, the 90 particles released at time 0 are the
        // whole effect.
        ps->SetEmissionRate(0);
        ps->SetBursts({{0.f, 90}});
        ps->SetStartLifetime(1.2f, 2.0f);
        ps->SetStartSpeed(1.0f, 2.6f);
        ps->SetStartSize(0.08f, 0.22f);
        ps->SetStartColor(Color::Rgb8(255, 120, 60), Color::Rgb8(255, 240, 120));
        ps->SetGravity({0, -1.2f});
        ps->SetFadeOut(true);
        // A fixed seed repeats the same burst on each run, which a comparison with a stored image
        // depends on.
        ps->SetSeed(7);
        ps->SetSimulationSpace(SimulationSpace::World);
        ps->SetBlend(BlendMode::Additive);
        ps->SetSortingLayerName("Fx");
    }
    {
        GameObject* mover = GameObject::Create("Mover", h.root);
        mover->AddComponent<DemoOrbit>();
        auto* sr = mover->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprites::Circle());
        sr->SetSize({0.35f, 0.35f});
        sr->SetSortingLayerName("Player");
        auto* trail = mover->AddComponent<TrailRenderer>();
        trail->SetTime(0.6f);
        trail->SetWidth(0.3f, 0.f);
        // Both the width and the alpha go to 0, so the trail thins and fades out instead of ending
        // in a hard edge.
        trail->SetColors(Color::Rgb8(120, 255, 220), Color::Rgb8(120, 120, 255, 0));
        trail->SetSortingLayerName("Fx");
    }
    {
        GameObject* line = GameObject::Create("Line", h.root);
        auto* lr = line->AddComponent<LineRenderer>();
        std::vector<Vec3> pts;
        // The 25 points run from x = -2.6 to 2.68; the sine's angle reaches 14.4 radians, a little
        // over two waves.
        for (int i = 0; i <= 24; ++i) pts.push_back({-2.6f + i * 0.22f, -4.3f + 0.25f * std::sin(i * 0.6f), 0});
        lr->SetPositions(pts);
        lr->SetWidth(0.06f, 0.12f);
        lr->SetColors(sets[1], sets[3]);
    }
    {
        GameObject* combo = GameObject::Create("Combo", h.root);
        combo->transform().SetPosition({-1.6f, -2.6f, 0});
        auto* tm = combo->AddComponent<TextMesh>();
        tm->SetText("x12");
        tm->SetFontSize(48);
        tm->SetColor(sets[1]);
        tm->SetSortingLayerName("Fx");
    }

    // Overlay UI.
    Canvas* canvas = UiBuilder::CreateCanvas("CanvasOverlay");
    GameObject* ui = &canvas->gameObject();
    // An anchor y of 1 measures from the top edge and 0 from the bottom, so the titles have
    // negative offsets and the buttons positive ones.
    UiBuilder::CreateLabel("Title", ui, "Zentrova UI", 84, {0.5f, 1}, {0, -80}, {1000, 110}, Color::White());
    UiBuilder::CreateLabel("Greek", ui, "Καλημέρα · Привет, мир", 52, {0.5f, 1}, {0, -170}, {1000, 70},
                           Color::Rgb8(200, 220, 255));
    // Hebrew and Arabic both run right to left, and Arabic letters also join, so this line
    // exercises text order as well as glyphs.
    UiBuilder::CreateLabel("RightToLeft", ui, "שלום עולם · مرحبا بالعالم", 52, {0.5f, 1}, {0, -245}, {1000, 70},
                           Color::Rgb8(255, 220, 180));

    // A faded panel holding the list: its alpha multiplies into every row.
    GameObject* panel = UiBuilder::CreateBox("ListPanel", ui, {0.5f, 1}, {0, -560}, {860, 520});
    panel->AddComponent<FadeGroup>()->SetAlpha(0.85f);
    auto* panelBg = panel->AddComponent<Image>();
    panelBg->SetSprite(Sprites::White());
    panelBg->SetColor(Color(0.05f, 0.07f, 0.14f, 0.8f));
    // The list is 40 units smaller than the panel each way, which leaves a border of 20 units all
    // round.
    h.list = UiBuilder::CreateScrollList("List", panel, {0.5f, 0.5f}, {0, 0}, {820, 480});
    h.list->SetSpacing(8);
    auto* owner = h.list->gameObject().AddComponent<DemoListOwner>();
    h.list->SetDataSource(&owner->source);

    h.status = UiBuilder::CreateLabel("Status", ui, "Tap a button", 44, {0.5f, 0}, {0, 330}, {1000, 60},
                                      Color::Rgb8(220, 220, 220));
    // The listeners copy this pointer. They run long after Build has returned, when a reference to
    // the local h would be dead.
    Label* status = h.status;
    Button* play = UiBuilder::CreateButton("Play", ui, "Play", {0.5f, 0}, {-220, 200}, {360, 130},
                                           Color::Rgb8(90, 220, 140));
    play->AddListener([status] { status->SetText("Play pressed"); });
    Button* more = UiBuilder::CreateButton("Settings", ui, "Settings", {0.5f, 0}, {220, 200}, {360, 130},
                                           Color::Rgb8(255, 200, 80));
    more->AddListener([status] { status->SetText("Settings pressed"); });

    Engine::Get().EndBuild();
    // The reload must come before the jump: the list knows no rows until it has asked the source
    // for them.
    h.list->ReloadData();
    // Index 3 is the row that reads "Row 4"; with no duration given the list moves there at once.
    h.list->JumpToDataIndex(3);
    return h;
}

}  // namespace zen

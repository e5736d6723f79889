/*
 * Assembles the pause interface in code and hands its pieces to a RunPause, which is returned to
 * the caller. Build creates the dimmed panel with its two buttons, then the countdown, then the
 * controller, because the controller's fields point at objects made before it. Captions get their
 * text through LocalizeText and so follow a language change.
 */
#include "presentation/pause_panel.hpp"

#include "game/run_pause.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/countdown_view.hpp"
#include "presentation/localize_text.hpp"

namespace zen {

namespace {
const Color kPanel{0.06f, 0.05f, 0.14f, 0.9f};
const Color kCyan = Color::Rgb8(102, 240, 255);

// Creates the button with an empty built-in caption and adds a label of its own, which can carry
// the bold font and a localisation key. A plain white sprite stands in when the button picture
// cannot be loaded.
Button* PanelButton(GameObject* parent, const char* name, const char* captionKey, Vec2 pos, Color tint) {
    SpritePtr round = Sprites::TryLoad("UI/button_wide");
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 0.5f}, pos, {560, 150}, tint,
                                        round ? round : Sprites::White());
    Label* caption = UiBuilder::CreateLabel("Caption", &b->gameObject(), "", 64, {0.5f, 0.5f}, {0, 0}, {540, 130},
                                            Color::White());
    caption->SetFont("Fonts/DejaVuSans-Bold");
    LocalizeText::Attach(caption, captionKey);
    return b;
}
}  // namespace

RunPause* PausePanel::Build(GameObject* canvas, GameController* gameController) {
    GameObject* root = UiBuilder::CreatePanel("pausePanel", canvas);
    root->AddComponent<FadeGroup>();
    auto* dim = root->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.55f));
    // Below the ready-go banner (centre of the screen), which stays readable above it.
    Image* box = UiBuilder::CreateImage("Box", root, Sprites::White(), {0.5f, 0.5f}, {0, -500}, {760, 580}, kPanel);
    GameObject* b = &box->gameObject();
    Label* title = UiBuilder::CreateLabel("Title", b, "", 96, {0.5f, 1}, {0, -110}, {720, 130}, kCyan);
    title->SetFont("Fonts/DejaVuSans-Bold");
    LocalizeText::Attach(title, "PAUSED");
    Button* resume = PanelButton(b, "resumeBtn", "RESUME", {0, -20}, Color::Rgb8(255, 79, 210));
    // The button centres lie 180 apart and each button is 150 tall, which leaves a gap of 30
    // between them.
    Button* home = PanelButton(b, "homeBtn", "HOME", {0, -200}, Color(1, 1, 1, 0.25f));

    CountdownView* count = CountdownView::Create(canvas, "countdownPauseObj", 3.f, -330);
    // Unscaled time lets the countdown advance while the game's time scale is zero.
    count->unscaledTime = true;

    // The controller sits beside the panel, not inside it, so deactivating the panel does not
    // deactivate the controller.
    GameObject* holder = GameObject::Create("RunPause", canvas);
    auto* pause = holder->AddComponent<RunPause>();
    pause->pausePanel = root;
    pause->resumeBtn = resume;
    pause->homeBtn = home;
    pause->countdownPauseObj = &count->gameObject();
    pause->gameController = gameController;
    // Taken from the view, so the number shown and the controller's wait start from the same 3
    // seconds.
    pause->resumeSeconds = count->seconds;
    return pause;
}

}  // namespace zen

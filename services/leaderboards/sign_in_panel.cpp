/*
 * Builds a modal name-entry panel in code and hands its outcome to a single callback. Open creates
 * the canvas and widgets and fills in the suggested name; Update then edits name_ from the
 * keyboard each frame and Refresh copies it to the labels and the button. Submit and Cancel both
 * go through Answered, which destroys the panel and passes on the name or none. name_ is kept in
 * cleaned form, so what is shown is what the caller receives.
 */
#include "services/leaderboards/sign_in_panel.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "services/leaderboards/player_name.hpp"

namespace zen {
namespace {
// Over the game and menu canvases, under a full-screen ad.
constexpr int kSortingOrder = 800;
}

SignInPanel* SignInPanel::Open(const std::string& suggestedName, Answer answer, Transform* parent) {
    Canvas* canvas = UiBuilder::CreateCanvas("SignInPanel", kSortingOrder);
    canvas->gameObject().SetTag("Untagged");
    // The false keeps the canvas's local placement instead of preserving its world position.
    // Without a parent it remains a root object.
    if (parent) canvas->gameObject().transform().SetParent(parent, false);
    GameObject* root = &canvas->gameObject();
    auto* panel = root->AddComponent<SignInPanel>();
    panel->answer_ = std::move(answer);

    GameObject* dim = UiBuilder::CreatePanel("backdrop", root);
    auto* dimImg = dim->AddComponent<Image>();
    dimImg->SetSprite(Sprites::White());
    dimImg->SetColor(Color(0, 0, 0, 0.7f));  // catches the pointer: nothing behind is pressed

    GameObject* box = UiBuilder::CreateBox("box", root, {0.5f, 0.5f}, {0, 100}, {900, 700});
    auto* boxImg = box->AddComponent<Image>();
    boxImg->SetSprite(Sprites::White());
    boxImg->SetColor(Color(0.13f, 0.12f, 0.26f, 1));
    panel->titleTxt = UiBuilder::CreateLabel("titleTxt", box, "Sign in", 72, {0.5f, 1}, {0, -90}, {800, 100});
    UiBuilder::CreateLabel("hintTxt", box, "Choose the name your scores show", 40, {0.5f, 1}, {0, -185}, {820, 70},
                           Color(1, 1, 1, 0.7f));
    GameObject* field = UiBuilder::CreateBox("nameField", box, {0.5f, 0.5f}, {0, 20}, {780, 120});
    auto* fieldImg = field->AddComponent<Image>();
    fieldImg->SetSprite(Sprites::White());
    fieldImg->SetColor(Color(1, 1, 1, 0.12f));
    panel->nameTxt = UiBuilder::CreateLabel("nameTxt", field, "", 56, {0.5f, 0.5f}, {0, 0}, {740, 110});
    panel->nameTxt->SetWrap(false);
    panel->countTxt = UiBuilder::CreateLabel("countTxt", box, "", 32, {0.5f, 0.5f}, {330, -75}, {140, 50},
                                             Color(1, 1, 1, 0.6f));
    panel->cancelBtn = UiBuilder::CreateButton("cancelBtn", box, "Cancel", {0.5f, 0}, {-200, 110}, {340, 120},
                                               Color(1, 1, 1, 0.2f));
    panel->okBtn = UiBuilder::CreateButton("okBtn", box, "Sign in", {0.5f, 0}, {200, 110}, {340, 120},
                                           Color(0.35f, 0.8f, 0.55f, 1));
    // The raw pointer is enough here: the buttons sit below the same root object that carries the
    // panel, so they are destroyed together.
    panel->okBtn->AddListener([panel] { panel->Submit(); });
    panel->cancelBtn->AddListener([panel] { panel->Cancel(); });
    // Comes last because Refresh writes to the labels and the button created above.
    panel->SetName(suggestedName);
    return panel;
}

void SignInPanel::SetName(const std::string& typed) {
    name_ = PlayerName::Clean(typed);
    Refresh();
}

void SignInPanel::Refresh() {
    // The caret shows in the first half of every second: clock_ at 2.3 gives 0.3 and draws it, 2.7
    // gives 0.7 and draws a space.
    const bool caret = std::fmod(clock_, 1.f) < 0.5f;
    if (nameTxt) nameTxt->SetText(name_ + (caret ? "|" : " "));
    if (countTxt)
        countTxt->SetText(std::to_string(PlayerName::CountCharacters(name_)) + "/" +
                          std::to_string(PlayerName::kMaxCharacters));
    if (okBtn) okBtn->SetInteractable(PlayerName::IsUsable(name_));
}

void SignInPanel::Submit() {
    // Checked here as well as on the button, because the Enter key calls Submit without going
    // through okBtn.
    if (!PlayerName::IsUsable(name_)) return;
    Answered(name_);
}

void SignInPanel::Cancel() { Answered(std::nullopt); }

void SignInPanel::Answered(std::optional<std::string> name) {
    if (!answer_) return;
    // The callback is moved out and the member set to null before anything else, so a second
    // Submit or Cancel returns at the check above. The local copy also keeps the callable
    // independent of the panel, whose destruction is requested before the call.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    GameObject::Destroy(&gameObject());
    answer(std::move(name));
}

void SignInPanel::Update() {
    // Unscaled time keeps the caret blinking while the game's time scale is zero.
    clock_ += Time::unscaledDeltaTime();
    // Old and new text are cleaned together, which enforces the limit: with 24 characters present,
    // further typing is cut off.
    if (!Input::inputString().empty()) name_ = PlayerName::Clean(name_ + Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) name_ = PlayerName::DropLastCharacter(name_);
    Refresh();
    // Handled after the frame's text and Backspace, so Enter submits the name as just edited. It
    // is also the last step because Submit may destroy the panel.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
}

}  // namespace zen

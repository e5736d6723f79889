/*
 * Sets up a scene that holds nothing but the calibration screen: a tagged camera, the language
 * components, a canvas with a background, and the popup opened on that canvas. The canvas has to
 * exist before the popup, which is parented to its transform.
 */
#include "menu/calibration/calibration_scene_builder.hpp"

#include "menu/calibration/calibration_popup.hpp"
#include "menu/popups/popup_opener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/check_language_system.hpp"
#include "presentation/set_language.hpp"

namespace zen {

void CalibrationSceneBuilder::BuildScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->SetBackgroundColor(Color::Rgb8(0x0B, 0x0E, 0x1A));
    GameObject* root = GameObject::Create("CalibrationScene");
    auto* setter = root->AddComponent<SetLanguage>();  // empty: the player's choice
    root->AddComponent<CheckLanguageSystem>()->setLanguage = setter;

    Canvas* canvas = UiBuilder::CreateCanvas("CanvasOverlay", 10);
    auto* bg = UiBuilder::CreatePanel("background", &canvas->gameObject())->AddComponent<Image>();
    SpritePtr art = Sprites::TryLoad("Backgrounds/bg_menu");
    bg->SetSprite(art ? art : Sprites::White());
    // The tint applies only to the white fallback, which would otherwise fill the screen with
    // white; real art keeps its own colours.
    if (!art) bg->SetColor(Color(0.1f, 0.1f, 0.2f, 1));
    GameObject* popup = PopupOpener::Open(CalibrationPopup::kPath, &canvas->transform());
    // The quit callback is attached only when the popup opened and carries the component.
    if (auto* screen = popup ? popup->GetComponent<CalibrationPopup>() : nullptr)
        screen->callbackWhenClosePopup = [] { Engine::Get().RequestQuit(); };
}

}  // namespace zen

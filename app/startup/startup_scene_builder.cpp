/*
 * Assembles the splash scene: the long-lived objects and cloud components first, then a camera, a
 * root object with the language components and the InitManager, and a canvas with two panels. Each
 * panel's FadeGroup is stored in the InitManager, which fades them once it starts. The scene table
 * runs BuildScene for the start-up name, and Current gives out the InitManager that the latest
 * build made.
 */
#include "app/startup/startup_scene_builder.hpp"

#include "app/startup/init_manager.hpp"
#include "app/startup/long_lived_objects.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/check_language_system.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/set_language.hpp"
#include "platform/storage/installation_settings.hpp"
#include "services/cloud/cloud_services_manager.hpp"
#include "services/cloud/game_initial_manager.hpp"
#include "services/cloud/service_clients.hpp"

namespace zen {
namespace {
// Returns a reference to the static pointer, so BuildScene can assign through it while Current
// only reads it. It is null until a start-up scene has been built, and it doesn't own the
// component.
InitManager*& CurrentInit() {
    static InitManager* m = nullptr;
    return m;
}
// Falls back to the white sprite when the path gives no picture, so the splash is still built
// without its artwork.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}
}  // namespace

InitManager* StartupSceneBuilder::Current() { return CurrentInit(); }

// Makes the service clients, then two objects that survive scene changes, each with one component.
// The fields are filled after AddComponent returns, so the components can't count on them while
// they are being added.
void StartupSceneBuilder::BuildServices() {
    // The clients follow the installation settings; the components carry the values a scene sets.
    ServiceClients::CreateFromSettings();
    GameObject* cloudObj = GameObject::Create("CloudServicesManager");
    GameObject::DontDestroyOnLoad(cloudObj);
    auto* cloud = cloudObj->AddComponent<CloudServicesManager>();
    cloud->topic = InstallationSettings::Get("messaging_topic");
    cloud->enableAnalytic = ServiceClients::SettingIsTrue("analytics_enabled");  // off means off entirely
    cloud->remoteConfigFetchTimeExpire = ServiceClients::SettingNumber("remote_config_cache_hours", 12.f);

    GameObject* initObj = GameObject::Create("GameInitialManager");
    GameObject::DontDestroyOnLoad(initObj);
    auto* gim = initObj->AddComponent<GameInitialManager>();
    gim->attribution_dev_key = InstallationSettings::Get("attribution_dev_key");
    gim->isShowGM = ServiceClients::SettingIsTrue("developer_console");
}

void StartupSceneBuilder::BuildScene() {
    // False leaves the song library unloaded here; InitManager::LoadGame passes that work to the
    // scene loader later.
    LongLivedObjects::Create(false);
    BuildServices();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->SetBackgroundColor(Color::Rgb8(0x05, 0x04, 0x0C));

    GameObject* root = GameObject::Create("InitScene");
    auto* setter = root->AddComponent<SetLanguage>();
    // The setter is added first because the checker is handed a pointer to it.
    root->AddComponent<CheckLanguageSystem>()->setLanguage = setter;
    auto* init = root->AddComponent<InitManager>();
    // Published before the panels exist, so companyCG and headphoneCG are still null at this
    // point. They are filled in below, as each panel is made.
    CurrentInit() = init;

    Canvas* canvas = UiBuilder::CreateCanvas("CanvasOverlay", 0);
    GameObject* c = &canvas->gameObject();

    // The company logo: the game's disc and name.
    GameObject* company = UiBuilder::CreatePanel("companyCG", c);
    // The logo and both labels are created under this panel, so InitManager can fade them together
    // through one group.
    init->companyCG = company->AddComponent<FadeGroup>();
    UiBuilder::CreateImage("logoImg", company, Pic("UI/disc_pink"), {0.5f, 0.5f}, {0, 160}, {420, 420})
        ->SetRaycastTarget(false);
    Label* name = UiBuilder::CreateLabel("companyTxt", company, "ZENTROVA", 110, {0.5f, 0.5f}, {0, -170}, {1000, 150},
                                         Color::White());
    name->SetFont("Fonts/DejaVuSans-Bold");
    UiBuilder::CreateLabel("studioTxt", company, "STUDIO", 44, {0.5f, 0.5f}, {0, -270}, {600, 70},
                           Color(0.8f, 0.75f, 1, 0.8f));

    // The headphone panel.
    GameObject* headphone = UiBuilder::CreatePanel("headphoneCG", c);
    init->headphoneCG = headphone->AddComponent<FadeGroup>();
    // Hidden from the moment it is built; otherwise it could show together with the logo until
    // ChangePanel sets the same zero.
    init->headphoneCG->SetAlpha(0);
    UiBuilder::CreateImage("headphoneImg", headphone, Pic("UI/icon_headphones"), {0.5f, 0.5f}, {0, 150}, {360, 360},
                           Color::Rgb8(102, 240, 255))
        ->SetRaycastTarget(false);
    // Created with empty text because the wording comes from the localization key attached on the
    // next line.
    Label* hint = UiBuilder::CreateLabel("headphoneTxt", headphone, "", 56, {0.5f, 0.5f}, {0, -150}, {900, 200});
    LocalizeText::Attach(hint, "HEADPHONE_HINT");
}

}  // namespace zen

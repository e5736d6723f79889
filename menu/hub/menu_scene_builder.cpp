/*
 * Builds the menu scene entirely in code and wires its components together. Register adds the
 * templates and a scene entry whose factory is BuildScene; BuildScene then creates the camera, the
 * screen canvas, its widgets and the overlay canvas, storing pointers to them in MenuManager,
 * ListSongViewController, ChangeColorMenu and the other components. The order of the steps
 * matters, since later ones use earlier results: the disc needs the theme list, the song list
 * needs the disc and the menu manager, and the achievement badge needs its button. The last
 * scene's two main components stay reachable through Current.
 */
#include "menu/hub/menu_scene_builder.hpp"

#include "data/constant.hpp"
#include "menu/achievements/achievement_manager.hpp"
#include "menu/daily_reward/daily_reward_manager.hpp"
#include "menu/disc/change_color_menu.hpp"
#include "menu/disc/disc_menu.hpp"
#include "menu/hub/menu_manager.hpp"
#include "menu/mode_choice/choose_your_mode_builder.hpp"
#include "menu/popups/menu_popup_table.hpp"
#include "menu/popups/popup_frame.hpp"
#include "menu/song_import/import_song_button.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/load_sprites.hpp"
#include "menu/song_list/song_cell_view_builder.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/check_language_system.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/set_language.hpp"
#include "presentation/utilities.hpp"
#include "platform/storage/installation_settings.hpp"

namespace zen {
namespace {

// A picture that cannot be loaded is replaced by the white sprite, so the layout stays visible and
// no caller handles null.
SpritePtr Pic(const char* path) {
    SpritePtr s = Sprites::TryLoad(path);
    return s ? s : Sprites::White();
}

// Places the label 115 to the right of the icon: with x = 50 the icon sits at 50 and the label at
// 165. Neither takes raycasts, so a counter cannot swallow a press meant for a button near it.
Label* Counter(GameObject* parent, const char* name, const char* icon, float x, Color tint) {
    UiBuilder::CreateImage(std::string(name) + "Icon", parent, Pic(icon), {0, 0.5f}, {x, 0}, {72, 72}, tint)
        ->SetRaycastTarget(false);
    Label* l = UiBuilder::CreateLabel(name, parent, "0", 50, {0, 0.5f}, {x + 115, 0}, {150, 70});
    l->SetFont(MenuStyle::BoldFont);
    l->SetAlignment(TextAnchor::MiddleLeft);
    l->SetRaycastTarget(false);
    return l;
}

// Icon and caption ignore raycasts, so presses on them count for the button itself. The caption is
// created empty and gets its text from LocalizeText by key; its offset of -32 from the bottom edge
// puts it under the round picture.
Button* HubButton(GameObject* parent, const char* name, const char* icon, const char* captionKey, float x) {
    Button* b = UiBuilder::CreateButton(name, parent, "", {0.5f, 0.5f}, {x, 20}, {170, 170}, Color::White(),
                                        Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &b->gameObject(), Pic(icon), {0.5f, 0.5f}, {0, 0}, {92, 92})->SetRaycastTarget(false);
    Label* caption = UiBuilder::CreateLabel("captionTxt", &b->gameObject(), "", 30, {0.5f, 0}, {0, -32}, {250, 44},
                                            MenuStyle::Dim());
    caption->SetRaycastTarget(false);
    LocalizeText::Attach(caption, captionKey);
    return b;
}

// Constructed during static initialisation, which registers the setting with "no" as its default.
// The key has to stay the same as the one read in DailyRewardsDeveloperButton.
InstallationSettingRegistration kDeveloperTools("developer_tools", "no",
                                                "developer controls in the menu (yes/no): the daily-rewards list");

/// "notificationObj": the red dot at a button's top right, hidden until a manager shows it.
GameObject* Badge(GameObject* button) {
    Image* dot = UiBuilder::CreateImage("notificationObj", button, Pic("UI/badge_dot"), {1, 1}, {-22, -22}, {44, 44});
    dot->SetRaycastTarget(false);
    dot->gameObject().SetActive(false);
    return &dot->gameObject();
}

/// "dailyRewardsBtn" opens the daily-rewards list, which no control of the hub offers; it shows only
/// with the installation setting developer_tools = yes.
Button* DailyRewardsDeveloperButton(GameObject* parent, MenuManager* menu) {
    Button* b = UiBuilder::CreateButton("dailyRewardsBtn", parent, "", {0, 1}, {90, -230}, {110, 110}, Color::White(),
                                        Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &b->gameObject(), Pic("UI/icon_gift"), {0.5f, 0.5f}, {0, 0}, {64, 64})
        ->SetRaycastTarget(false);
    b->AddListener([menu, b] {
        Utilities::FxButtonPress(&b->transform(), true);
        menu->OpenPopup(Constant::PathDailyRewardsPopup);
    });
    // The button is created in any case and merely hidden, because BuildScene attaches the
    // daily-reward badge to it. Only the exact text "yes" shows it; "Yes" or "true" would not.
    b->gameObject().SetActive(InstallationSettings::Get("developer_tools") == "yes");
    return b;
}

}  // namespace

// The context is created on the first call and shared by all callers. It holds plain pointers and
// owns nothing, so they are good only as long as the scene they came from.
MenuSceneContext& MenuSceneBuilder::Current() {
    static MenuSceneContext c;
    return c;
}

// There is no guard here, so repeated calls rely on both registrations accepting being run again.
void MenuSceneBuilder::RegisterTemplates() {
    MenuPopupTable::RegisterAll();
    SongCellViewBuilder::Register();
}

void MenuSceneBuilder::Register() {
    RegisterTemplates();
    // An existing registration under this name is kept, so the application's own entry is not
    // replaced.
    if (!SceneManager::Has(kSceneName)) SceneManager::Register(kSceneName, [] { BuildScene(); });
}

void MenuSceneBuilder::BuildScene() {
    MenuSceneContext& ctx = Current();
    // Clears the pointers of the previously built scene first, so that none of them survives while
    // the new ones are filled in.
    ctx = MenuSceneContext{};

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->SetBackgroundColor(Color::Rgb8(0x0B, 0x0E, 0x1A));

    GameObject* sceneRoot = GameObject::Create("MenuScene");
    sceneRoot->AddComponent<LoadSprites>();
    auto* setter = sceneRoot->AddComponent<SetLanguage>();  // empty: the player's choice
    sceneRoot->AddComponent<CheckLanguageSystem>()->setLanguage = setter;

    // The screen: a canvas under the overlay, so popups always cover it.
    Canvas* screen = UiBuilder::CreateCanvas("Canvas", 0);
    screen->gameObject().SetTag("Canvas");
    GameObject* s = &screen->gameObject();

    // Background and the themes' effect layers.
    Image* bg = UiBuilder::CreateImage("bgSr", s, Pic("Backgrounds/bg_menu"), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    bg->SetRaycastTarget(false);
    auto* themes = s->AddComponent<ChangeColorMenu>();
    themes->bgSr = bg;
    struct Theme {
        const char* disc;
        Color bg;
        Color glow;
    };
    // The order is significant: each pass of the loop appends one entry to setColors and one to
    // fxBgObj, so the same index means the same theme in both. The first entry also supplies the
    // disc's initial picture.
    const Theme themeList[] = {
        {"UI/disc_blue", Color::Rgb8(170, 210, 255), Color::Rgb8(47, 168, 255)},
        {"UI/disc_yellow", Color::Rgb8(255, 230, 190), Color::Rgb8(255, 201, 60)},
        {"UI/disc_green", Color::Rgb8(190, 255, 220), Color::Rgb8(53, 242, 138)},
        {"UI/disc_pink", Color::Rgb8(255, 200, 240), Color::Rgb8(255, 79, 210)},
    };
    for (const Theme& t : themeList) {
        SetColorMenu set;
        set.discSpr = Pic(t.disc);
        set.bgColor = t.bg;
        themes->setColors.push_back(set);
        // Adding 8 skips the prefix "UI/disc_", so "UI/disc_blue" names its layer "fxBg_blue". A
        // disc path with a different prefix would need another offset, and one shorter than 8
        // characters would read past its end.
        Image* glow = UiBuilder::CreateImage(std::string("fxBg_") + (t.disc + 8), s, Pic("Effects/flash"),
                                             {0.5f, 1}, {0, -560}, {1100, 1100}, t.glow.WithAlpha(0.45f));
        glow->SetRaycastTarget(false);
        // Every glow layer starts hidden; the list in ChangeColorMenu is how one is reached later.
        glow->gameObject().SetActive(false);
        themes->fxBgObj.push_back(&glow->gameObject());
    }

    // Counters bar.
    GameObject* bar = UiBuilder::CreateBox("topBar", s, {0.5f, 1}, {0, -90}, {1040, 120});
    // The manager lives on an object of its own, outside the canvas, and is created early because
    // the counters, the song list and the importer all store pointers to it or into it.
    auto* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    ctx.menuManager = menu;
    menu->heartTxt = Counter(bar, "heartTxt", "UI/icon_heart", 50, Color::White());
    menu->buyHeartBtn = UiBuilder::CreateButton("buyHeartBtn", bar, "+", {0, 0.5f}, {260, 0}, {70, 70},
                                                MenuStyle::Accent(), Pic("UI/button_round"));
    // The "+" label belongs to the button and is found by search, hence the null check before it
    // is recoloured.
    if (Label* l = menu->buyHeartBtn->gameObject().GetComponentInChildren<Label>()) l->SetColor(Color::White());
    menu->timeCountDownTxt = UiBuilder::CreateLabel("timeCountDownTxt", bar, "", 28, {0, 0.5f}, {150, -50}, {200, 40},
                                                    MenuStyle::Dim());
    menu->diamondTxt = Counter(bar, "diamondTxt", "UI/icon_diamond", 380, Color::White());
    Button* video = UiBuilder::CreateButton("viewVideoAdsRewardBtn", bar, "", {0, 0.5f}, {640, 0}, {150, 90},
                                            Color::White(), Pic("UI/button_small"));
    // Child 0: a video is ready; child 1: none is.
    GameObject* ready = UiBuilder::CreateBox("videoReady", &video->gameObject(), {0.5f, 0.5f}, {0, 0}, {150, 90});
    UiBuilder::CreateImage("Icon", ready, Pic("UI/icon_video"), {0, 0.5f}, {40, 0}, {56, 56})->SetRaycastTarget(false);
    // This amount is fixed text, while the reward credited is
    // Constant::viewVideosAdsSuccessPlusDiamond; a change to one calls for a change to the other.
    UiBuilder::CreateLabel("Text", ready, "+20", 34, {0, 0.5f}, {105, 0}, {80, 50})->SetRaycastTarget(false);
    GameObject* none = UiBuilder::CreateBox("videoNone", &video->gameObject(), {0.5f, 0.5f}, {0, 0}, {150, 90});
    UiBuilder::CreateImage("Icon", none, Pic("UI/icon_video"), {0, 0.5f}, {40, 0}, {56, 56}, Color(1, 1, 1, 0.35f))
        ->SetRaycastTarget(false);
    UiBuilder::CreateLabel("Text", none, "+20", 34, {0, 0.5f}, {105, 0}, {80, 50}, Color(1, 1, 1, 0.35f))
        ->SetRaycastTarget(false);
    // Starts in the "no video" state, so the button cannot be pressed before the manager's first
    // availability check.
    ready->SetActive(false);
    video->SetInteractable(false);
    menu->viewVideoAdsRewardBtn = video;
    menu->starTotalTxt = Counter(bar, "starTotalTxt", "UI/star_full", 830, Color::White());

    // The disc, its artwork, its play button.
    Image* disc = UiBuilder::CreateImage("discObj", s, themes->setColors[0].discSpr, {0.5f, 1}, {0, -560}, {620, 620});
    disc->SetRaycastTarget(false);
    themes->discImg = disc;
    // Being a child of the disc, the artwork follows its transform. It has no picture yet; the
    // song list controller gets the pointer to it further down.
    Image* artwork = UiBuilder::CreateImage("artworkDiscImg", &disc->gameObject(), nullptr, {0.5f, 0.5f}, {0, 0},
                                            {330, 330});
    artwork->SetRaycastTarget(false);
    // Sits at the same anchor and offset as the disc but is a child of the screen, so changes to
    // the disc's transform do not reach it.
    Button* discPlay = UiBuilder::CreateButton("playGameInDiscBtn", s, "", {0.5f, 1}, {0, -560}, {170, 170},
                                               MenuStyle::Accent(), Pic("UI/button_round"));
    UiBuilder::CreateImage("Icon", &discPlay->gameObject(), Pic("UI/icon_play"), {0.5f, 0.5f}, {6, 0}, {100, 100})
        ->SetRaycastTarget(false);
    auto* discMenu = disc->gameObject().AddComponent<DiscMenu>();
    discMenu->discObj = &disc->gameObject();
    discMenu->playObj = &discPlay->gameObject();
    Label* loading = UiBuilder::CreateLabel("loadingObj", s, "", 34, {0.5f, 1}, {0, -900}, {400, 50}, MenuStyle::Dim());
    LocalizeText::Attach(loading, "LOADING");

    // The song list.
    ScrollList* list = UiBuilder::CreateScrollList("scroller", s, {0.5f, 0}, {0, 270 + 380}, {1040, 760});
    list->SetSpacing(20);
    list->SetPadding(10, 10);
    auto* songs = list->gameObject().AddComponent<ListSongViewController>();
    ctx.listSongViewController = songs;
    songs->scroller = list;
    // Taken from the row template's own constant, so the controller's row height and the built
    // rows cannot drift apart.
    songs->songCellHeight = SongCellViewBuilder::kHeight;
    songs->menuManager = menu;
    songs->discMenu = discMenu;
    songs->changeColorMenu = themes;
    // The same button object is also DiscMenu's playObj: the disc component and the list
    // controller share it.
    songs->playGameInDiscBtn = discPlay;
    songs->artworkDiscImg = artwork;
    songs->loadingObj = &loading->gameObject();
    // Uses the list's centre, 650, so the message appears in the middle of the empty area. It is
    // hidden from the start.
    Label* empty = UiBuilder::CreateLabel("emptyListTxt", s, "", 44, {0.5f, 0}, {0, 650}, {900, 200}, MenuStyle::Dim());
    LocalizeText::Attach(empty, "EMPTY_LIBRARY");
    empty->gameObject().SetActive(false);
    songs->emptyListTxt = empty;

    // The hub's buttons.
    GameObject* bottom = UiBuilder::CreateBox("bottomBar", s, {0.5f, 0}, {0, 140}, {1040, 240});
    // The four buttons are 260 apart and symmetric about the middle. Their captions are 250 wide,
    // so neighbours have just 10 between them; a wider caption box would overlap the next one.
    menu->storePlayerBtn = HubButton(bottom, "storePlayerBtn", "UI/icon_store", "MENU_STORE", -390);
    menu->dailyRewardBtn = HubButton(bottom, "dailyRewardBtn", "UI/icon_calendar", "MENU_CHALLENGES", -130);
    menu->achievementBtn = HubButton(bottom, "achievementBtn", "UI/icon_trophy", "MENU_ACHIEVEMENTS", 130);
    menu->settingBtn = HubButton(bottom, "settingBtn", "UI/icon_settings", "MENU_SETTINGS", 390);

    // Import: the player's own music joins the song list.
    // (Below the counters at the right, clear of the disc.)
    Button* importBtn = UiBuilder::CreateButton("importSongBtn", s, "Import", {1, 1}, {-130, -240}, {200, 84},
                                                MenuStyle::Violet(), Pic("UI/button_small"));
    // The button's own label is reused, so the localised text replaces "Import" instead of being
    // drawn over it.
    if (Label* caption = importBtn->gameObject().GetComponentInChildren<Label>()) {
        LocalizeText::Attach(caption, "MENU_IMPORT");
        caption->SetFontSize(34);
    }
    auto* importer = importBtn->gameObject().AddComponent<ImportSongButton>();
    importer->importSongBtn = importBtn;
    importer->menuManager = menu;
    importer->listSongViewController = songs;

    // The progress keepers: daily-reward quests and achievements are brought up to date on every
    // visit; the achievements' badge sits on its button.
    GameObject* badge = UiBuilder::CreateBox("notificationObj", &menu->achievementBtn->gameObject(), {1, 1},
                                             {-22, -22}, {44, 44});
    auto* dot = badge->AddComponent<Image>();
    dot->SetSprite(Pic("UI/badge_dot"));
    dot->SetRaycastTarget(false);
    badge->SetActive(false);
    GameObject* progress = GameObject::Create("Progress");
    auto* achievements = progress->AddComponent<AchievementManager>();
    achievements->notificationObj = badge;
    // Lets MenuManager refresh the badge once the achievements popup has closed.
    menu->achievementManager = achievements;
    auto* dailyRewards = progress->AddComponent<DailyRewardManager>();
    // The badge is a child of the developer button, so it stays invisible while that button is
    // inactive, even if the manager activates the dot.
    dailyRewards->notificationObj = Badge(&DailyRewardsDeveloperButton(s, menu)->gameObject());

    songs->chooseYourModeObj = ChooseYourModeBuilder::Build(s);

    // Popups go under the overlay canvas, above everything of the screen.
    Canvas* overlay = UiBuilder::CreateCanvas("CanvasOverlay", 100);
    menu->canvasOverlay = &overlay->gameObject();
}

}  // namespace zen

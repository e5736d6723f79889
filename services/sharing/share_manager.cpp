/*
 * Captures the screen at the end of a frame and shows the result in an in-game panel with the
 * path, a preview and buttons. Share stores the texts and starts the coroutine, which saves the
 * picture and then builds the sheet from the stored texts. is_processing is set by Share and
 * cleared when the coroutine is done, so requests made in between are dropped rather than queued.
 * sheet_ points at the open panel; a new share replaces it.
 */
#include "services/sharing/share_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/external_links.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace zen {

// Looks in three steps: the cached pointer, then an object already in the scene, then a new host
// object. The result is cached, so later calls stop at the first step.
ShareManager* ShareManager::Instance() {
    if (instance) return instance;
    if (auto* found = FindObjectOfType<ShareManager>(true)) return instance = found;
    GameObject* host = GameObject::Create("ShareManager");
    instance = host->AddComponent<ShareManager>();
    return instance;
}

void ShareManager::Awake() {
    // A manager placed under another object is not kept by itself; it shares its parent's fate.
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void ShareManager::Start() { instance = this; }

void ShareManager::OnDestroy() {
    // A manager that goes away must not clear the pointer when another one has taken over as
    // instance.
    if (instance == this) instance = nullptr;
}

std::filesystem::path ShareManager::ScreenshotPath() { return AppPaths::TemporaryCachePath() / "shared img.png"; }

void ShareManager::Share(const std::string& t, const std::string& i) {
    // An inactive object is refused before the flag is set, because it is the coroutine that
    // clears is_processing.
    if (is_processing || !gameObject().activeInHierarchy()) return;
    is_processing = true;
    title = t;
    info = i;
    StartCoroutine(TakeScreenshotAndShare());
}

Routine ShareManager::TakeScreenshotAndShare() {
    co_await EndOfFrame();  // the frame is fully drawn
    const auto file = ScreenshotPath();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Captured before the new sheet is built, so the sheet is not in its own picture. A folder
    // error is not looked at here; written decides what the sheet shows.
    const bool written = Screenshot::Capture(file);
    OpenShareSheet(file, written);
    is_processing = false;
}

void ShareManager::OpenShareSheet(const std::filesystem::path& file, bool written) {
    ++sheetsOpened;
    // Headless runs have no one to look at the sheet: the log carries the path.
    LogInfo("Share sheet: " + title + " / " + info + (written ? " / " + file.string() : " / no picture"));
    GameObject::Destroy(sheet_);
    Canvas* canvas = UiBuilder::CreateCanvas("ShareSheet", 950);
    canvas->gameObject().SetTag("Untagged");
    canvas->gameObject().transform().SetParent(&transform(), false);
    sheet_ = &canvas->gameObject();
    auto* dim = sheet_->AddComponent<Image>();
    dim->SetSprite(Sprites::White());
    dim->SetColor(Color(0, 0, 0, 0.6f));
    Image* box = UiBuilder::CreateImage("Sheet", sheet_, Sprites::White(), {0.5f, 0.5f}, {0, 0}, {980, 1500},
                                        Color(0.1f, 0.08f, 0.2f, 0.96f));
    GameObject* b = &box->gameObject();
    UiBuilder::CreateLabel("Subject", b, title, 60, {0.5f, 1}, {0, -70}, {900, 80});
    UiBuilder::CreateLabel("Text", b, info, 44, {0.5f, 1}, {0, -140}, {900, 60}, Color(0.8f, 0.85f, 1, 1));
    // The picture that was saved, as the sheet would attach it.
    SpritePtr shot;
    if (written) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An unreadable or empty file leaves shot null, and the sheet then comes up without a
        // picture but still with the path.
        if (!bytes.empty()) shot = Sprites::FromImageBytes("shared img", bytes);
    }
    if (shot) {
        Image* pic = UiBuilder::CreateImage("sharedImg", b, shot, {0.5f, 0.5f}, {0, 90}, {900, 860});
        pic->SetPreserveAspect(true);
    }
    UiBuilder::CreateLabel("pathTxt", b, written ? file.string() : "The screenshot could not be written", 30,
                           {0.5f, 0}, {0, 330}, {920, 110}, Color(1, 1, 1, 0.8f));
    const auto text = [](const char* key) { return Localization::GetRaw(key, Localization::CurrentLanguage()); };
    const Color button(0.35f, 0.3f, 0.9f, 1);
    Button* copy = UiBuilder::CreateButton("copyPathBtn", b, text("SHARE_COPY"), {0.5f, 0}, {-230, 200}, {420, 100},
                                           button);
    Button* folder = UiBuilder::CreateButton("openFolderBtn", b, text("SHARE_OPEN_FOLDER"), {0.5f, 0}, {230, 200},
                                             {420, 100}, button);
    Button* close = UiBuilder::CreateButton("closeBtn", b, text("OK"), {0.5f, 0}, {0, 80}, {300, 100},
                                            Color(1, 0.31f, 0.82f, 1));
    for (Button* btn : {copy, folder, close})
        if (Label* l = btn->gameObject().GetComponentInChildren<Label>()) l->SetColor(Color::White());
    copy->SetInteractable(written);
    const std::string path = file.string();
    const std::string dir = file.parent_path().string();
    // The listeners outlive this call, so they hold their own copies of the strings.
    copy->AddListener([path] { ExternalLinks::SetClipboardText(path); });
    folder->AddListener([dir] { ExternalLinks::OpenFolder(dir); });
    GameObject* sheet = sheet_;
    // Holds the sheet it belongs to: if a newer share has replaced sheet_ by the time this runs,
    // the newer pointer stays.
    close->AddListener([this, sheet] {
        GameObject::Destroy(sheet);
        if (sheet_ == sheet) sheet_ = nullptr;
    });
}

}  // namespace zen

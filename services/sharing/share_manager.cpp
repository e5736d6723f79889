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

namespace zen {

ShareManager* ShareManager::Instance() {
    if (instance) return instance;
    if (auto* found = FindObjectOfType<ShareManager>(true)) return instance = found;
    GameObject* host = GameObject::Create("ShareManager");
    instance = host->AddComponent<ShareManager>();
    return instance;
}

void ShareManager::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void ShareManager::Start() { instance = this; }

void ShareManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::filesystem::path ShareManager::ScreenshotPath() { return AppPaths::TemporaryCachePath() / "shared img.png"; }

void ShareManager::Share(const std::string& t, const std::string& i) {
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
    const bool written = Screenshot::Capture(file);
    OpenShareSheet(file, written);
    is_processing = false;
}

void ShareManager::OpenShareSheet(const std::filesystem::path& file, bool written) {
    ++sheetsOpened;
    LogInfo("Share sheet: " + title + " / " + info + (written ? " / " + file.string() : " / no picture"));
    GameObject::Destroy(sheet_);
    Canvas* canvas = UiBuilder::CreateCanvas("ShareSheet", 950);
    canvas->gameObject().SetTag("Untagged");
    canvas->gameObject().transform().SetParent(&transform(), false);
    sheet_ = &canvas->gameObject();
    Image* box = UiBuilder::CreateImage("Sheet", sheet_, Sprites::White(), {0.5f, 0}, {0, 260}, {980, 420},
                                        Color(0.1f, 0.08f, 0.2f, 0.95f));
    GameObject* b = &box->gameObject();
    UiBuilder::CreateLabel("Subject", b, title, 60, {0.5f, 1}, {0, -60}, {900, 80});
    UiBuilder::CreateLabel("Text", b, info, 44, {0.5f, 1}, {0, -130}, {900, 60}, Color(0.8f, 0.85f, 1, 1));
    UiBuilder::CreateLabel("File", b, written ? "Saved: " + file.string() : "The screenshot could not be written",
                           32, {0.5f, 0.5f}, {0, -10}, {920, 110}, Color(1, 1, 1, 0.8f));
    Button* close = UiBuilder::CreateButton("Close", b, "OK", {0.5f, 0}, {0, 70}, {300, 100},
                                            Color(0.35f, 0.3f, 0.9f, 1));
    GameObject* sheet = sheet_;
    close->AddListener([this, sheet] {
        GameObject::Destroy(sheet);
        if (sheet_ == sheet) sheet_ = nullptr;
    });
}

}  // namespace zen

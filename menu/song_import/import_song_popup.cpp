/*
 * Collects a path from typed text or a dropped file, runs the importer on a worker thread and
 * reports the result on the main thread. StartImport launches the worker; Update then copies its
 * stage and fraction to the screen until done_ is set, when Finish joins the thread and passes the
 * result on. The worker touches no widgets: it shares stage_ and result_ under lock_, and the
 * atomics fraction_ and done_. A joinable worker_ is what marks an import as running, so typing is
 * ignored until Finish has joined it.
 */
#include "menu/song_import/import_song_popup.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/utilities.hpp"

namespace zen {
namespace {

// Drops the last UTF-8 character.
void DropLast(std::string& s) {
    // Continuation bytes look like 10xxxxxx, so they are popped until the lead byte has gone too.
    // For "é" (C3 A9), A9 masks to 80 and the loop goes on; C3 masks to C0 and ends it.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// The shown words for an importer stage.
std::string StageCaption(const std::string& stage) {
    if (stage == "decoding") return LocalizeText::Text("IMPORT_STAGE_DECODING");
    if (stage == "analysing") return LocalizeText::Text("IMPORT_STAGE_ANALYSING");
    if (stage == "encoding") return LocalizeText::Text("IMPORT_STAGE_ENCODING");
    if (stage == "writing") return LocalizeText::Text("IMPORT_STAGE_WRITING");
    return stage + "…";
}

// A path pasted or dropped with quotes or a file:// prefix still names the file.
std::string CleanPath(std::string p) {
    while (!p.empty() && (p.back() == '\n' || p.back() == '\r' || p.back() == ' ')) p.pop_back();
    if (p.size() >= 2 && (p.front() == '"' || p.front() == '\'') && p.back() == p.front()) p = p.substr(1, p.size() - 2);
    if (p.rfind("file://", 0) == 0) p = p.substr(7);
    return p;
}

}  // namespace

void ImportSongPopup::Awake() {
    BasePopup::Awake();
    if (importBtn) importBtn->AddListener([this] {
        Utilities::FxButtonPress(&importBtn->transform(), true);
        StartImport();
    });
    ShowPath();
    SetProgress(0);
    if (progressBar) progressBar->SetActive(false);
}

void ImportSongPopup::ShowPath() {
    // The bar at the end stands for a cursor and is display only; path_ never holds it.
    if (pathTxt) pathTxt->SetText(path_.empty() ? LocalizeText::Text("IMPORT_SONG_HINT") : path_ + "|");
}

void ImportSongPopup::SetProgress(double f) {
    if (!progressFill) return;
    // Moving the fill by half its width keeps its left edge still: 0.25 gives a width of 190
    // placed at x 95.
    const float w = static_cast<float>(std::clamp(f, 0.0, 1.0)) * kProgressWidth;
    progressFill->Place({0, 0.5f}, {w / 2, 0}, {w, progressFill->sizeDelta().y});
}

void ImportSongPopup::StartImport() {
    // Assigning to a std::thread that is still joinable ends the program, so a running import has
    // to be turned away here.
    if (importing() || isHiding()) return;
    const std::string file = CleanPath(path_);
    if (file.empty()) {
        Utilities::ShowNotice(Utilities::GetLocalize("IMPORT_SONG_HINT"));
        return;
    }
    // While the song is made, the progress bar stands where the button was.
    if (importBtn) importBtn->gameObject().SetActive(false);
    if (progressBar) progressBar->SetActive(true);
    // Reset before the thread starts: a true left by an earlier import would make Update call
    // Finish at once.
    done_ = false;
    fraction_ = 0;
    const auto dataDir = AppPaths::PersistentDataPath();
    worker_ = std::thread([this, file, dataDir] {
        ImportRequest req;
        req.file = file;
        auto r = SongImporter::Import(req, dataDir, [this](const std::string& stage, double f) {
            {
                std::lock_guard g(lock_);
                stage_ = stage;
            }
            fraction_ = f;
        });
        std::lock_guard g(lock_);
        result_ = std::move(r);
        // Set last, so whoever sees it true finds result_ filled in.
        done_ = true;
    });
}

void ImportSongPopup::Update() {
    if (importing()) {
        SetProgress(fraction_);
        std::string stage;
        {
            std::lock_guard g(lock_);
            stage = stage_;
        }
        if (statusTxt && !stage.empty()) statusTxt->SetText(StageCaption(stage));
        if (done_) Finish();
        return;
    }
    bool changed = false;
    if (!Input::inputString().empty()) {
        path_ += Input::inputString();
        changed = true;
    }
    if (!Input::droppedFile().empty()) {
        // A dropped file replaces the typed text instead of adding to it, and starts the import in
        // this same frame below.
        path_ = Input::droppedFile();
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !path_.empty()) {
        DropLast(path_);
        changed = true;
    }
    if (changed) ShowPath();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) || !Input::droppedFile().empty())
        StartImport();
}

void ImportSongPopup::Finish() {
    // The worker has set done_ by now, so the wait is short. Joining also makes importing() false,
    // which opens the way for the next import.
    worker_.join();
    ImportResult r;
    {
        std::lock_guard g(lock_);
        r = std::move(result_);
    }
    SetProgress(0);
    if (progressBar) progressBar->SetActive(false);
    if (importBtn) importBtn->gameObject().SetActive(true);
    if (statusTxt) statusTxt->SetText(r.message);
    if (r.ok && onImported) onImported(r);
}

// Destroying a joinable std::thread would end the program, so this blocks until the worker is
// through.
void ImportSongPopup::OnDestroy() {
    // The import finishes even when the popup goes away; its files are then in place for the next
    // visit of the menu.
    if (worker_.joinable()) worker_.join();
}

}  // namespace zen

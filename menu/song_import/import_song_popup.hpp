#pragma once
// The menu's import screen: the player types the path of a sound file (or drops the file on the
// window), presses Import, and watches the progress while the song is analysed and charted on a
// worker thread. A finished import joins the song list at once.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "menu/popups/base_popup.hpp"
#include "services/song_import/song_importer.hpp"

namespace zen {

class Button;
class GameObject;
class Label;
class RectTransform;

class ImportSongPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/ImportSongPopup";
    static constexpr float kProgressWidth = 760;  // canvas units of the full bar

    Label* pathTxt = nullptr;     // the typed path
    Label* statusTxt = nullptr;   // the stage, or the result
    Button* importBtn = nullptr;
    GameObject* progressBar = nullptr;
    RectTransform* progressFill = nullptr;

    /// Run on the main thread with the new song's file name after a successful import.
    std::function<void(const ImportResult&)> onImported;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& path() const { return path_; }
    bool importing() const { return worker_.joinable(); }
    /// Starts the import of the typed path (what the Import button and Enter do).
    void StartImport();

private:
    void ShowPath();
    void SetProgress(double fraction);
    void Finish();

    std::string path_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::atomic<double> fraction_{0};
    std::mutex lock_;
    std::string stage_;
    ImportResult result_;
};

}  // namespace zen

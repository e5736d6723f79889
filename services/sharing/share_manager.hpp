#pragma once
// Shares a screenshot of the screen with a subject and a text. The screenshot is written to the
// temporary cache folder as "shared img.png"; this build's share sheet is a small in-game panel
// that says where the file is.
#include <filesystem>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class GameObject;

class ShareManager : public Component {
public:
    static inline ShareManager* instance = nullptr;
    bool is_processing = false;
    std::string title;
    std::string info;

    /// The one share manager, made (surviving scene changes) on first use.
    static ShareManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Returns at once; ignored while a share is being prepared.
    void Share(const std::string& title, const std::string& info);
    static std::filesystem::path ScreenshotPath();
    /// Shares opened so far (tests, diagnostics).
    int sheetsOpened = 0;

private:
    Routine TakeScreenshotAndShare();
    void OpenShareSheet(const std::filesystem::path& file, bool written);
    GameObject* sheet_ = nullptr;
};

}  // namespace zen

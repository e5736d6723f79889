#pragma once
// How gameplay opens the panels of the layer above (revival offer, results) and shows a notice.
// The presentation of the game scene installs its way; without one nothing is shown.
#include <functional>
#include <string>

namespace zen {

class GameObject;

class GamePanels {
public:
    virtual ~GamePanels() = default;
    /// Shows `panel` (ignored when null), fading it in over `time` seconds, then calls `done`.
    virtual void FadeInPanel(GameObject* panel, float time, std::function<void()> done) = 0;
    /// A notice to the player for `seconds`; `text` is a localisation key or plain text.
    virtual void ShowNotice(const std::string& text, float seconds) = 0;

    static GamePanels& Current();
    static void Set(GamePanels* panels);
};

}  // namespace zen

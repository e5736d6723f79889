#pragma once
// Opens gameplay's panels and notices the way the rest of the game does (Utilities' fades and
// notice popup). The game scene's presentation installs it as the GamePanels gameplay uses.
#include "game/game_panels.hpp"

namespace zen {

class PanelPresenter final : public GamePanels {
public:
    void FadeInPanel(GameObject* panel, float time, std::function<void()> done) override;
    void ShowNotice(const std::string& text, float seconds) override;

    /// Installs the one presenter (idempotent).
    static void Install();
};

}  // namespace zen

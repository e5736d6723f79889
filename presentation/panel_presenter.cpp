/*
 * Forwards gameplay's panel and notice requests to Utilities.
 */
#include "presentation/panel_presenter.hpp"

#include "presentation/utilities.hpp"

namespace zen {

void PanelPresenter::FadeInPanel(GameObject* panel, float time, std::function<void()> done) {
    if (!panel) return;
    Utilities::FadeInPanel(panel, time, std::move(done));
}

void PanelPresenter::ShowNotice(const std::string& text, float seconds) { Utilities::ShowNotice(text, seconds); }

void PanelPresenter::Install() {
    // The static presenter outlives scene changes, so the pointer held by GamePanels stays valid
    // and repeated installs set the same one.
    static PanelPresenter presenter;
    GamePanels::Set(&presenter);
}

}  // namespace zen

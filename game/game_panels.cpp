/*
 * Routes panel calls to the installed handler, or to a do-nothing fallback.
 */
#include "game/game_panels.hpp"

namespace zen {

namespace {
class NoPanels final : public GamePanels {
public:
    // Drops done uncalled, so callers cannot count on it.
    void FadeInPanel(GameObject*, float, std::function<void()>) override {}
    void ShowNotice(const std::string&, float) override {}
};
GamePanels* installed = nullptr;
}  // namespace

GamePanels& GamePanels::Current() {
    static NoPanels none;
    return installed ? *installed : none;
}
// Not owned; pass null before destroying the handler.
void GamePanels::Set(GamePanels* panels) { installed = panels; }

}  // namespace zen

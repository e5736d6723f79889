#pragma once
// The first-launch popup: how to play, and an OK button that starts the current song at once.
#include "menu/popups/base_popup.hpp"

namespace zen {

class ListSongViewController;
class GameObject;

class TutorialPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/TutorialPopup";
    ListSongViewController* listSongViewController = nullptr;

    void Start() override;
    /// Starts the current song (no lock test, no mode panel), stores the tutorial as accepted.
    void OKClicked();

private:
    bool accepted_ = false;  // a second press during the fade-out starts nothing
};

}  // namespace zen

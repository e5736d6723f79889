#pragma once
// The menu's Import entry: opens the import screen, and puts a newly imported song into the
// library and the song list, which then shows it.
#include "platform/core/component.hpp"

namespace zen {

class Button;
class ListSongViewController;
class MenuManager;

class ImportSongButton : public Component {
public:
    Button* importSongBtn = nullptr;
    MenuManager* menuManager = nullptr;
    ListSongViewController* listSongViewController = nullptr;

    void Awake() override;
};

}  // namespace zen

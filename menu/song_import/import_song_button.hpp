#pragma once
// The menu's Import entry: opens the import screen and puts a newly imported song into the
// library and the song list; the remove button of an imported song's row asks, then takes the song
// out of both.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class Button;
class ListSongViewController;
class MenuManager;
class SongRecord;

class ImportSongButton : public Component {
public:
    Button* importSongBtn = nullptr;
    MenuManager* menuManager = nullptr;
    ListSongViewController* listSongViewController = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    void AskToRemove(const SongRecord* song);
    /// After the files and the entry are gone: the library, the list and the current song.
    void TakeOut(int id);
    EventToken removeToken_ = 0;
};

}  // namespace zen

#include "menu/song_import/import_song_button.hpp"

#include "data/json_helper.hpp"
#include "data/song_manager.hpp"
#include "menu/hub/menu_manager.hpp"
#include "menu/song_import/import_song_popup.hpp"
#include "menu/song_import/remove_song_popup.hpp"
#include "menu/song_list/song_cell_view.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/load_sprites.hpp"
#include "platform/render/sprites.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void ImportSongButton::Awake() {
    removeToken_ = SongCellView::RemoveSongClicked.Subscribe([this](const SongRecord* song) { AskToRemove(song); });
    if (!importSongBtn) return;
    importSongBtn->AddListener([this] {
        Utilities::FxButtonPress(&importSongBtn->transform(), true);
        GameObject* popup = menuManager ? menuManager->OpenPopup(ImportSongPopup::kPath) : nullptr;
        auto* screen = popup ? popup->GetComponent<ImportSongPopup>() : nullptr;
        if (!screen) return;
        auto* list = listSongViewController;
        screen->onImported = [list](const ImportResult& r) {
            auto songs = JsonHelper::FromJson<SongRecord>("[" + r.entryJson + "]", "import");
            SongManager* manager = SongManager::Instance();
            if (songs.empty() || !manager) return;
            std::string why;
            if (!SongManager::IsPlayable(songs.front(), &why)) {
                LogWarning("Imported song " + r.nameSongGetFile + " is left out: " + why);
                return;
            }
            // The menu's artwork cache was filled when the scene opened.
            if (LoadSprites* sprites = LoadSprites::Find())
                if (SpritePtr art = Sprites::TryLoad(std::string(LoadSprites::PathArtwork) + "/" + r.nameSongGetFile))
                    sprites->iconDic[r.nameSongGetFile] = art;
            // The library keeps its records in place; the new one joins at the end, as in the file.
            manager->listSongsData.push_back(std::move(songs.front()));
            if (list) {
                // Rows are data indexes, which are ids only while no song before is switched off.
                const int row = static_cast<int>(manager->listSongsData.size()) - 1;
                list->GetListSongs([list, row] {
                    list->LoadDataScroll();
                    list->JumpToId(row);
                });
            }
        };
    });
}

void ImportSongButton::OnDestroy() {
    SongCellView::RemoveSongClicked.Unsubscribe(removeToken_);
    removeToken_ = 0;
}

void ImportSongButton::AskToRemove(const SongRecord* song) {
    if (!song || !menuManager) return;
    GameObject* popup = menuManager->OpenPopup(RemoveSongPopup::kPath);
    auto* ask = popup ? popup->GetComponent<RemoveSongPopup>() : nullptr;
    if (!ask) return;
    ask->SetSong(*song);
    ask->onRemoved = [this](int id) { TakeOut(id); };
}

void ImportSongButton::TakeOut(int id) {
    SongManager* manager = SongManager::Instance();
    if (!manager) return;
    const SongRecord* before = manager->songDataCurrent;
    const bool wasCurrent = before && before->id == id;
    if (!manager->RemoveSong(id)) return;
    ListSongViewController* list = listSongViewController;
    if (!list) return;
    // The rows hold records that have moved: every row is bound again, the list staying where the
    // removed row was.
    int row = 0;
    for (std::size_t i = 0; i < manager->listSongsData.size(); ++i)
        if (manager->listSongsData[i].id < id) row = static_cast<int>(i);
    list->GetListSongs([list, row] {
        list->LoadDataScroll();
        list->JumpToId(row);
    });
    // The removed song was playing in the menu: the song before it takes its place.
    if (wasCurrent) {
        if (manager->songDataCurrent) list->SongCellView_PlaySongClicked(manager->songDataCurrent);
        else list->StopSongInMenu();
    }
}

}  // namespace zen

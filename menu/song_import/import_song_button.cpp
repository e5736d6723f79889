#include "menu/song_import/import_song_button.hpp"

#include "data/json_helper.hpp"
#include "data/song_manager.hpp"
#include "menu/hub/menu_manager.hpp"
#include "menu/song_import/import_song_popup.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "menu/song_list/load_sprites.hpp"
#include "platform/render/sprites.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void ImportSongButton::Awake() {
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
                const int id = manager->listSongsData.back().id;
                list->GetListSongs([list, id] {
                    list->LoadDataScroll();
                    list->JumpToId(id);
                });
            }
        };
    });
}

}  // namespace zen

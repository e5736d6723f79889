/*
 * Remembers one song by name and id and, on request, has SongImporter delete it and reports the id
 * through onRemoved. SetSong has to come first, since Remove refuses to act while name_ is empty.
 */
#include "menu/song_import/remove_song_popup.hpp"

#include "data/song_record.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "presentation/localize_text.hpp"
#include "presentation/utilities.hpp"
#include "services/song_import/song_importer.hpp"

namespace zen {

void RemoveSongPopup::Awake() {
    BasePopup::Awake();
    if (removeBtn) removeBtn->AddListener([this] {
        Utilities::FxButtonPress(&removeBtn->transform(), true);
        Remove();
    });
    if (keepBtn) keepBtn->AddListener([this] {
        Utilities::FxButtonPress(&keepBtn->transform(), true);
        Hide();
    });
}

void RemoveSongPopup::SetSong(const SongRecord& song) {
    // Copied, so the popup does not depend on the record staying in place.
    name_ = song.nameSongGetFile;
    id_ = song.id;
    if (desTxt)
        desTxt->SetText(Utilities::GetLocalizeParameter(LocalizeText::Text("REMOVE_SONG_QUESTION"), song.displaySong));
}

bool RemoveSongPopup::Remove() {
    if (isHiding() || name_.empty()) return false;
    std::string message;
    if (!SongImporter::Remove(name_, AppPaths::PersistentDataPath(), &message)) {
        LogWarning("The song " + name_ + " was not removed: " + message);
        // The popup stays open and name_ is kept, so the player can read the reason and press
        // Remove again.
        if (desTxt) desTxt->SetText(message);
        return false;
    }
    LogInfo("Removed the imported song " + name_);
    const int id = id_;
    // With the name cleared, another call returns false instead of removing the song twice.
    name_.clear();
    if (onRemoved) onRemoved(id);
    Hide();
    return true;
}

}  // namespace zen

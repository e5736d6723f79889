#pragma once
// Asks before an imported song goes: Remove deletes its chart, music and artwork and switches its
// library entry off; Keep (or the close button) leaves everything as it was.
#include <functional>
#include <string>

#include "menu/popups/base_popup.hpp"

namespace zen {

class Button;
class Label;
class SongRecord;

class RemoveSongPopup : public BasePopup {
public:
    static constexpr const char* kPath = "Prefabs/Popup/RemoveSongPopup";

    Label* desTxt = nullptr;  // the question, with the song's name
    Button* removeBtn = nullptr;
    Button* keepBtn = nullptr;

    /// Run with the removed song's id once its files and entry are gone (before the popup fades).
    std::function<void(int id)> onRemoved;

    void Awake() override;
    /// The song the popup asks about.
    void SetSong(const SongRecord& song);
    /// What the Remove button does: false (with the reason shown) when the song could not be removed.
    bool Remove();

private:
    std::string name_;
    int id_ = -1;
};

}  // namespace zen

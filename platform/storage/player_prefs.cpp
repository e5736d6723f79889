#include "platform/storage/player_prefs.hpp"

namespace zen {

std::unique_ptr<PreferenceStore>& PlayerPrefs::Slot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

PreferenceStore& PlayerPrefs::Store() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PreferenceStore>();
    return *s;
}

void PlayerPrefs::Open(const std::filesystem::path& file) {
    // The same file again keeps the open store: its waiting changes and its told-once state.
    if (Slot() && !file.empty() && Slot()->file() == file) return;
    Slot().reset();  // close the old file before a new one (possibly the same) is opened
    Slot() = std::make_unique<PreferenceStore>(file);
}

void PlayerPrefs::OpenInMemory() { Slot() = std::make_unique<PreferenceStore>(); }

void PlayerPrefs::Close() { Slot().reset(); }

}  // namespace zen

/*
 * Picks a language in Resolve, from the explicit field down to the default, and makes it current
 * in Apply.
 */
#include "presentation/set_language.hpp"

#include "platform/storage/localization.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen {

std::string SetLanguage::Resolve() const {
    if (!language.empty()) return language;
    if (PlayerPrefs::HasKey(Localization::kLanguagePreferenceKey)) return Localization::CurrentLanguage();
    const std::string system = Localization::SystemLanguage();
    const auto langs = Localization::Languages();
    for (const auto& l : langs)
        if (l == system) return system;
    return Localization::kDefaultLanguage;
}

bool SetLanguage::Apply() {
    const std::string chosen = Resolve();
    // Matching the current language is not enough: without a stored preference the choice still
    // goes through SetLanguage.
    if (chosen == Localization::CurrentLanguage() && PlayerPrefs::HasKey(Localization::kLanguagePreferenceKey))
        return true;
    return Localization::SetLanguage(chosen);
}

}  // namespace zen

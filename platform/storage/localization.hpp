#pragma once
// The localisation table: text per key and language from the resource "Localization/Localization"
// (tab-separated: a header "key<TAB>en<TAB>fr...", then one key per line; "\n" in a cell is a line
// break; an empty cell falls back to English). The chosen language is kept in the preference store
// under its own key. Right-to-left languages come back reordered for display (fribidi), with digit
// runs left in reading order.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Localization {
public:
    static constexpr const char* kResourcePath = "Localization/Localization";
    static constexpr const char* kLanguagePreferenceKey = "Localization.Language";
    static constexpr const char* kDefaultLanguage = "en";

    /// Loads the shipped table (done on first use as well). False when it is missing or empty.
    static bool Load();
    /// Replaces the table by `text`; `source` names it in messages.
    static bool LoadFromText(std::string_view text, std::string_view source);

    /// Display text for the key in the current language; the key itself (with one warning per key)
    /// when the table lacks it.
    static std::string Get(std::string_view key);
    /// Logical-order text for the key in a language (English fallback), no reordering.
    static std::string GetRaw(std::string_view key, std::string_view language);
    static bool HasKey(std::string_view key);
    static std::vector<std::string> Keys();

    static std::vector<std::string> Languages();
    /// The stored choice if the table has it, else English.
    static std::string CurrentLanguage();
    /// Stores the choice; false (nothing stored) for a language the table lacks.
    static bool SetLanguage(std::string_view language);
    /// Grows by one whenever the language or the table changes: texts on screen compare it with the
    /// value they were drawn at and relabel themselves.
    static int revision();
    static bool IsRightToLeft(std::string_view language);
    /// The desktop's language as a two-letter code from LC_ALL, LC_MESSAGES or LANG ("fr_FR.UTF-8"
    /// gives "fr"); English when none is set or it is "C"/"POSIX".
    static std::string SystemLanguage();

    /// Visual order of a logical UTF-8 text laid out right to left, line by line, with Arabic
    /// letters joined into their presentation forms.
    static std::string ReorderForDisplay(std::string_view logical);
};

}  // namespace zen

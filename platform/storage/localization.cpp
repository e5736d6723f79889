/*
 * Loads a tab-separated table of texts, one row per key and one column per language, and looks
 * texts up in it. The table, the set of keys already warned about and a revision counter are
 * shared statics without a lock. Each lookup first makes sure the table is loaded. Get takes the
 * current language from the player preferences, fetches the text through GetRaw and puts
 * right-to-left languages into display order.
 */
#include "platform/storage/localization.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/storage/text_fields.hpp"

namespace zen {
namespace {

struct Table {
    bool loaded = false;
    std::vector<std::string> languages;                                 // column order
    std::map<std::string, std::vector<std::string>, std::less<>> rows;  // key -> text per language
    // Missing keys already reported; a new load empties it with the rest of the table.
    std::set<std::string, std::less<>> warned;
};

Table& T() {
    static Table t;
    return t;
}

// Kept outside Table, because LoadFromText replaces the whole table and the count must go on
// rising.
int& Revision() {
    static int r = 0;
    return r;
}

void EnsureLoaded() {
    if (!T().loaded) Localization::Load();
}

int LanguageIndex(std::string_view language) {
    const auto& l = T().languages;
    auto it = std::find(l.begin(), l.end(), language);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::string ReorderLine(std::string_view line) {
    if (line.empty()) return {};
    // UTF-8 uses at least one byte per character, so the byte count is enough room for the
    // characters.
    std::vector<FriBidiChar> logical(line.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                         static_cast<FriBidiStrIndex>(line.size()), logical.data());
    std::vector<FriBidiChar> visual(static_cast<std::size_t>(n) + 1);
    // The line is laid out as right-to-left even when it begins with a Latin word.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(logical.data(), n, &base, visual.data(), nullptr, nullptr, nullptr))
        return std::string(line);
    // A character takes at most 4 bytes in UTF-8, and one more is left for the closing zero.
    std::string out(static_cast<std::size_t>(n) * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

}  // namespace

bool Localization::Load() {
    auto text = Resources::LoadText(kResourcePath);
    if (!text) {
        T().loaded = true;  // do not retry on every lookup; the error line was written by the loader
        return false;
    }
    return LoadFromText(*text, kResourcePath);
}

bool Localization::LoadFromText(std::string_view text, std::string_view source) {
    Table& t = T();
    // The old table is gone from here on, even if the new text turns out to be unusable; the
    // revision rises for the same reason.
    t = Table{};
    t.loaded = true;
    ++Revision();
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto lines = TextFields::Split(text, '\n');
    if (lines.empty() || lines[0].empty()) {
        LogError("Localization " + std::string(source) + " has no header line");
        return false;
    }
    // Splitting at '\n' leaves a '\r' on lines from Windows files; it would otherwise become part
    // of the last language name or text.
    auto strip = [](std::string_view l) {
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        return l;
    };
    auto header = TextFields::Split(strip(lines[0]), '\t');
    // Column 0 holds the keys, so its heading is skipped: "key", "en", "ar" gives the languages en
    // and ar.
    for (std::size_t c = 1; c < header.size(); ++c) t.languages.emplace_back(header[c]);
    // English has to come first because GetRaw falls back to column 0.
    if (t.languages.empty() || t.languages.front() != kDefaultLanguage) {
        LogError("Localization " + std::string(source) + ": the first language column must be \"en\"");
        t.languages.clear();
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto line = strip(lines[i]);
        if (line.empty()) continue;
        auto cells = TextFields::Split(line, '\t');
        if (cells[0].empty()) {
            LogWarning("Localization " + std::string(source) + " line " + std::to_string(i + 1) + " has no key");
            continue;
        }
        if (cells.size() > t.languages.size() + 1)
            LogWarning("Localization " + std::string(source) + " line " + std::to_string(i + 1) +
                       " has more cells than languages");
        // Each row gets one text per language. Cells that are missing stay empty and fall back to
        // English later; surplus cells are dropped.
        std::vector<std::string> texts(t.languages.size());
        for (std::size_t c = 1; c < cells.size() && c <= texts.size(); ++c)
            texts[c - 1] = TextFields::UnescapeLineBreaks(cells[c]);
        if (!t.rows.emplace(std::string(cells[0]), std::move(texts)).second)
            LogWarning("Localization " + std::string(source) + ": key " + std::string(cells[0]) +
                       " appears twice; the first entry is kept");
    }
    return !t.rows.empty();
}

std::string Localization::GetRaw(std::string_view key, std::string_view language) {
    EnsureLoaded();
    auto it = T().rows.find(key);
    if (it == T().rows.end()) return std::string(key);
    const int idx = LanguageIndex(language);
    // Index 0 is English and -1 an unknown language; both take column 0 below. With the row
    // "Play", "" the language ar has index 1 and an empty cell, so "Play" is answered. An empty
    // English cell answers empty text, not the key.
    if (idx > 0 && !it->second[static_cast<std::size_t>(idx)].empty()) return it->second[static_cast<std::size_t>(idx)];
    return it->second.empty() ? std::string(key) : it->second[0];
}

std::string Localization::Get(std::string_view key) {
    EnsureLoaded();
    if (T().rows.find(key) == T().rows.end()) {
        // insert reports whether the key was new, so each missing key is logged once per loaded
        // table rather than on every lookup.
        if (T().warned.insert(std::string(key)).second)
            LogWarning("Localization has no text for key " + std::string(key));
        return std::string(key);
    }
    const std::string language = CurrentLanguage();
    std::string text = GetRaw(key, language);
    // Follows the current language, so an English fallback shown in Arabic is reordered as well.
    // GetRaw leaves the text in logical order.
    return IsRightToLeft(language) ? ReorderForDisplay(text) : text;
}

bool Localization::HasKey(std::string_view key) {
    EnsureLoaded();
    return T().rows.find(key) != T().rows.end();
}

std::vector<std::string> Localization::Keys() {
    EnsureLoaded();
    std::vector<std::string> keys;
    for (const auto& [k, v] : T().rows) keys.push_back(k);
    return keys;
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    return T().languages;
}

std::string Localization::CurrentLanguage() {
    EnsureLoaded();
    std::string stored = PlayerPrefs::GetString(kLanguagePreferenceKey, kDefaultLanguage);
    // A stored language that the table lacks falls back to English without changing the
    // preference, so it applies again once a table has it.
    return LanguageIndex(stored) >= 0 ? stored : std::string(kDefaultLanguage);
}

bool Localization::SetLanguage(std::string_view language) {
    EnsureLoaded();
    if (LanguageIndex(language) < 0) {
        LogWarning("Localization has no language " + std::string(language));
        return false;
    }
    PlayerPrefs::SetString(kLanguagePreferenceKey, language);
    // Tells holders of earlier texts that they may be out of date; it rises even when the same
    // language is set again.
    ++Revision();
    return true;
}

int Localization::revision() { return Revision(); }

std::string Localization::SystemLanguage() {
    // The first variable that is not empty decides, even when its value leads to the default.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string code;
        // Reads up to three letters so that longer names can be told from two-letter codes:
        // "de_DE.UTF-8" stops at '_' and gives "de", while "POSIX" gives "pos" and is refused. The
        // result is not checked against the table.
        for (const char* c = v; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (code.size() != 2) return kDefaultLanguage;  // "C", "POSIX" or something unreadable
        return code;
    }
    return kDefaultLanguage;
}

bool Localization::IsRightToLeft(std::string_view language) {
    return language == "ar" || language == "he" || language == "fa" || language == "ur";
}

std::string Localization::ReorderForDisplay(std::string_view logical) {
    std::string out;
    auto lines = TextFields::Split(logical, '\n');
    // Lines are reordered one by one, so they keep their order from top to bottom.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out.push_back('\n');
        out += ReorderLine(lines[i]);
    }
    return out;
}

}  // namespace zen

/*
 * Resolves a player's text to one song and prints the library as a line or as a table. Find goes
 * from strict to loose: id, exact file name, then either name without regard to ASCII case, where
 * exactly one song must fit. The pointer it returns points into the caller's deque, so it is good
 * only while that element lives.
 */
#include "app/song_lookup.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "data/song_record.hpp"
#include "platform/core/visible_text.hpp"
#include "services/song_import/song_importer.hpp"

namespace zen {
namespace {

// ASCII letters fold; other bytes (UTF-8 included) must match as they are.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const SongRecord* SongLookup::Find(const std::deque<SongRecord>& library, std::string_view text, std::string* why) {
    int id = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must parse as a number: "12" is an id, but "12a" stops at the "a" and is
    // treated as a name only.
    const bool numeric = ec == std::errc() && end == text.data() + text.size();
    for (const SongRecord& s : library)
        if (numeric && s.id == id) return &s;
    // Exact file names get their own pass before the loose one: with files "Dawn" and "dawn", the
    // text "dawn" finds the second instead of being reported as ambiguous.
    for (const SongRecord& s : library)
        if (s.nameSongGetFile == text) return &s;
    std::vector<const SongRecord*> matches;
    // One test covers both names, so a song whose file name and display name both match is counted
    // once and stays a single match.
    for (const SongRecord& s : library)
        if (SameIgnoringCase(s.nameSongGetFile, text) || SameIgnoringCase(s.displaySong, text)) matches.push_back(&s);
    if (matches.size() == 1) return matches.front();
    if (why) {
        if (matches.empty()) {
            *why = "no song of the library has that id, file name or name";
        } else {
            *why = "several songs are called that:";
            for (const SongRecord* s : matches) *why += " " + std::to_string(s->id) + " (" + s->nameSongGetFile + ")";
            *why += "; give the id or the file name";
        }
    }
    return nullptr;
}

std::string SongLookup::Summary(const std::deque<SongRecord>& library) {
    std::string out;
    for (const SongRecord& s : library) {
        if (!out.empty()) out += ", ";
        out += std::to_string(s.id) + " " + s.nameSongGetFile + " (" + s.displaySong + ")";
    }
    return out.empty() ? "empty" : out;
}

std::string SongLookup::Table(const std::deque<SongRecord>& library, const std::filesystem::path& dataDir) {
    // The starting widths are those of the headings "id" and "file".
    std::size_t idWidth = 2, fileWidth = 4;
    for (const SongRecord& s : library) {
        idWidth = std::max(idWidth, std::to_string(s.id).size());
        // Measured on the escaped text, since that is what the rows print.
        fileWidth = std::max(fileWidth, VisibleText::Escape(s.nameSongGetFile).size());
    }
    auto row = [&](const std::string& id, const std::string& file, const std::string& name, bool imported) {
        // Ids are padded on the left and file names on the right: with idWidth 3, id "7" gets two
        // spaces before it. The min keeps the unsigned subtraction from wrapping if a text is
        // wider than its column.
        std::string line = std::string(idWidth - std::min(idWidth, id.size()), ' ') + id + "  " + file +
                           std::string(fileWidth - std::min(fileWidth, file.size()), ' ') + "  " + name;
        if (imported) line += "  (imported)";
        return line + "\n";
    };
    std::string out = row("id", "file", "name", false);
    for (const SongRecord& s : library)
        out += row(std::to_string(s.id), VisibleText::Escape(s.nameSongGetFile), VisibleText::Escape(s.displaySong),
                   SongImporter::IsImported(s.nameSongGetFile, dataDir));
    return out;
}

}  // namespace zen

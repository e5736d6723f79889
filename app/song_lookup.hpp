#pragma once
// Finds a song of the library from what a player types on the command line (its id, its file name
// or the name the game shows, in any case) and lists the library for them.
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace zen {

class SongRecord;

class SongLookup {
public:
    /// The song whose id, file name or display name is `text` (names compared without regard to
    /// case; an exact id or file name wins). Null when none matches, or when the name is shared by
    /// several songs; `why` then says which.
    static const SongRecord* Find(const std::deque<SongRecord>& library, std::string_view text,
                                  std::string* why = nullptr);
    /// The library on one line: "0 lofidawn (Lofi Dawn), 1 ...", or "empty".
    static std::string Summary(const std::deque<SongRecord>& library);
    /// One line per song: id, file name, display name, and "imported" for a song imported into
    /// `dataDir`; a header line first.
    static std::string Table(const std::deque<SongRecord>& library, const std::filesystem::path& dataDir);
};

}  // namespace zen

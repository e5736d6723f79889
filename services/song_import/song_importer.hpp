#pragma once
// Brings a player's own music into the game: decodes and analyses it, charts it, and writes the
// chart, the music, the artwork and a song library entry into the data folder. An import either
// completes or leaves the data folder as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/audio/audio_options.hpp"
#include "services/song_import/chart_composer.hpp"

namespace zen {

struct ImportRequest {
    /// Compressed music (FLAC, MP3) costs more to decode twice than to keep, so the samples the
    /// analysis decodes are held (as floats) for the encoder, up to this many bytes: 128 MiB, a
    /// song of up to 5.8 minutes at 48 kHz stereo (6.3 at 44.1 kHz). A longer one, or one that
    /// turns out longer than it said, is decoded a second time into the encoder instead, as plain
    /// input always is; the stored music is the same either way.
    static constexpr std::size_t kMaxHeldBytes = std::size_t(128) << 20;

    std::filesystem::path file;
    std::string name;  // shown name; the file's own name when empty
    ImportDifficulty difficulty = ImportDifficulty::normal;
    bool analyseOnly = false;  // analyse and chart, write nothing
    std::size_t maxHeldBytes = kMaxHeldBytes;
};

struct ImportResult {
    bool ok = false;
    std::string message;          // why it failed, or what was imported
    std::string nameSongGetFile;  // the song's file name in the library
    std::string displaySong;
    int id = -1;                  // its position in the song library
    double seconds = 0, bpm = 0;
    std::size_t walls = 0;
    std::string chart;            // the chart text
    std::string entryJson;        // the song's library entry (a JSON object), as written
    std::optional<MusicAnalysis> analysis;
};

class SongImporter {
public:
    static constexpr double kMaxSeconds = 20 * 60;  // longer files are refused
    static constexpr double kMinSeconds = 10;       // shorter ones hold too little to play
    static constexpr std::size_t kMaxNameLength = 60;
    static constexpr std::uintmax_t kMaxUnknownLengthBytes = 512ull << 20;
    static constexpr const char* kFolder = "ImportedSongs";
    /// Music above this rate is stored at it (the rate the game mixes at); below, at its own.
    static constexpr int kMaxStoredRate = kMixRate;
    /// The author every import's library entry holds (the song list shows it in the player's language).
    static constexpr const char* kImportedAuthor = "Imported";

    /// `progress` gets the stage ("decoding", "analysing", "encoding" for input that is not Ogg
    /// Vorbis, "writing") and the share of the whole import done, 0..1, rising.
    using Progress = std::function<void(const std::string& stage, double fraction)>;

    static ImportResult Import(const ImportRequest& request, const std::filesystem::path& dataDir,
                               const Progress& progress = {});
    /// Removes an imported song's files and its library entry; false (with the reason) when the
    /// name is not an imported song.
    static bool Remove(const std::string& nameSongGetFile, const std::filesystem::path& dataDir,
                       std::string* message = nullptr);
    /// Whether a song's file name belongs to an import in this data folder.
    static bool IsImported(const std::string& nameSongGetFile, const std::filesystem::path& dataDir);

    /// The shown name: control characters dropped, white space collapsed, at most kMaxNameLength
    /// characters (whole UTF-8 sequences). Empty when nothing is left.
    static std::string CleanDisplayName(const std::string& name);
    /// A file name safe in any folder: lower-case letters, digits and '_', at most 40 long,
    /// never empty.
    static std::string FileNameFor(const std::string& displayName);
};

}  // namespace zen

// A song's small description file: tempo, key, scale, style, difficulty, seed and section structure.
// Format: one "name = value" per line, '#' starts a comment.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zen::tools {

struct SongSection {
    std::string kind;  // intro, verse, chorus, build, drop, breakdown, outro
    int bars = 0;
};

class SongDescription {
public:
    int id = -1;
    std::string file;     // nameSongGetFile: chart, music and artwork name
    std::string title;    // displaySong
    std::string author;
    std::string style;
    double bpm = 120;
    std::string key = "C";
    std::string scale = "minor";
    double level = 0;     // difficulty 0 (gentle) .. 1 (hardest)
    bool boss = false;
    unsigned long long seed = 1;
    std::vector<SongSection> structure;
    std::string sourceText;  // the file's bytes, part of the cache key

    // Parses the text; throws std::runtime_error naming the line on any malformed or missing value.
    static SongDescription Parse(const std::string& text, const std::string& origin);
    static SongDescription Load(const std::filesystem::path& path);
    // All *.song files of a folder, ordered by id; throws when ids are not 0, 1, 2, ...
    static std::vector<SongDescription> LoadAll(const std::filesystem::path& folder);

    int TotalBars() const;
    double LengthSeconds() const { return TotalBars() * 4 * 60.0 / bpm; }
};

}  // namespace zen::tools

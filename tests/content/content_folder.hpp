// Where the content tests find their inputs: the committed resources, the song descriptions and the
// generated content folder, plus small readers for the tab-separated tables they hold.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ZEN_CONTENT_DIR
#define ZEN_CONTENT_DIR ZEN_SOURCE_DIR "/build/content"
#endif

namespace zen::content_test {

namespace fs = std::filesystem;

class ContentFolder {
public:
    static fs::path Generated() { return ZEN_CONTENT_DIR; }
    static fs::path Resources() { return fs::path(ZEN_SOURCE_DIR) / "resources"; }
    static fs::path SongDescriptions() { return fs::path(ZEN_SOURCE_DIR) / "tools" / "songgen" / "songs"; }
    static fs::path Docs() { return fs::path(ZEN_SOURCE_DIR) / "docs"; }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + p.string());
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static std::vector<std::string> Split(const std::string& s, char sep) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            auto at = s.find(sep, start);
            parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) return parts;
            start = at + 1;
        }
    }

    // Rows of a tab-separated table, header included, split exactly on line feeds and tabs (an empty
    // last line shows up as a row with one empty column, which is what the game's reader would see).
    static std::vector<std::vector<std::string>> Table(const fs::path& p) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& line : Split(Read(p), '\n')) rows.push_back(Split(line, '\t'));
        return rows;
    }

    // Song file names of the catalogue, in id order.
    static std::vector<std::string> SongFiles() {
        std::vector<std::string> names;
        auto rows = Table(Resources() / "Configs" / "ConfigSongs.txt");
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (rows[i].size() > 1) names.push_back(rows[i][1]);
        return names;
    }
};

}  // namespace zen::content_test

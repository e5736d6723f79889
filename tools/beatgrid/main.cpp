// beatgrid: writes each described song's beat grid (every quarter note the composer placed, in
// seconds of song time) as Grids/NAME.txt in the content folder, one time per line. The grid is the
// known truth that music analysis is measured against.
//
//   beatgrid --songs DIR --out DIR

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/common/content_stamp.hpp"
#include "tools/songgen/song_description.hpp"

#ifndef ZEN_TOOL_HASH
#define ZEN_TOOL_HASH "dev"
#endif

namespace fs = std::filesystem;
using namespace zen::tools;

int main(int argc, char** argv) {
    fs::path songs, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--songs") songs = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (songs.empty() || out.empty()) {
        std::cerr << "usage: beatgrid --songs DIR --out DIR\n";
        return 2;
    }
    try {
        int written = 0;
        const auto all = SongDescription::LoadAll(songs);
        for (const auto& d : all) {
            const std::string key = std::string("beatgrid ") + ZEN_TOOL_HASH + " " + ContentStamp::HexHash(d.sourceText);
            const fs::path file = out / "Grids" / (d.file + ".txt");
            if (ContentStamp::IsCurrent(file, key)) continue;
            std::string text;
            const int beats = d.TotalBars() * 4;
            char line[32];
            for (int k = 0; k < beats; ++k) {
                std::snprintf(line, sizeof line, "%.4f\n", k * 60.0 / d.bpm);
                text += line;
            }
            ContentStamp::WriteFileAtomic(file, text);
            ContentStamp::Write(file, key);
            ++written;
        }
        std::cout << "beatgrid: " << all.size() << " grids, " << written << " written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "beatgrid: " << e.what() << "\n";
        return 1;
    }
}

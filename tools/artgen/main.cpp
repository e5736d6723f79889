// artgen: draws every sprite of the game into the content folder as PNG, and on request a contact
// sheet of all of them. Sprites whose inputs and tool are unchanged are kept.
//
//   artgen --songs DIR --players FILE --out DIR [--jobs N] [--force] [--list] [--contact-sheet FILE]

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "tools/artgen/art_book.hpp"
#include "tools/common/content_stamp.hpp"
#include "tools/songgen/song_description.hpp"

#ifndef ZEN_TOOL_HASH
// With this fallback the stamps stay the same when the drawing code changes, so use --force to be
// sure of a redraw.
#define ZEN_TOOL_HASH "dev"
#endif

namespace fs = std::filesystem;
using namespace zen::tools;

namespace {

// An empty path means the option was not given; jobs = 0 means one worker per hardware thread.
struct Options {
    fs::path songs, players, out, contactSheet;
    unsigned jobs = 0;
    bool force = false, list = false;
};

// Wrong usage exits with 2, while failures during the work return 1.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr << "artgen: " << why
              << "\nusage: artgen --songs DIR --players FILE --out DIR [--jobs N] [--force] [--list] "
                 "[--contact-sheet FILE]\n";
    std::exit(2);
}

// Character ids and names from the player catalogue (tab-separated, header line first).
std::vector<PlayerArt> ReadPlayers(const fs::path& path) {
    std::vector<PlayerArt> players;
    std::istringstream in(ContentStamp::ReadFile(path));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Files with Windows line ends leave a carriage return, which would otherwise end up in
        // the name or make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto tab = line.find('\t');
        // If there was no first tab, tab + 1 wraps to 0 and this search is harmless; the next line
        // throws before either result is used.
        auto tab2 = line.find('\t', tab + 1);
        if (tab == std::string::npos) throw std::runtime_error(path.string() + ": malformed row: " + line);
        PlayerArt p;
        p.id = std::stoi(line.substr(0, tab));
        // The name runs to the second tab or, without one, to the end of the row. For "7", tab,
        // "abc", tab, the tabs are at 1 and 5, giving a length of 3.
        p.name = line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
        p.key = std::to_string(p.id);  // the picture depends on the id only
        players.push_back(p);
    }
    return players;
}

// Both lists must be in the same order and of the same length, since the rows are counted from
// sprites and the cells filled from pictures.
Canvas ContactSheet(const std::vector<SpriteSpec>& sprites, const std::vector<Canvas>& pictures) {
    const int cell = 44, pad = 4, cols = 16;
    // Rounds up, so 16 sprites take one row and 17 take two.
    const int rows = static_cast<int>((sprites.size() + cols - 1) / cols);
    Canvas sheet(cols * cell + pad, rows * cell + pad);
    sheet.Clear(Rgba::Hex(0x0B0E1A));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& p = pictures[i];
        // The smaller ratio makes both sides fit the 40 pixel box. An 80 x 40 picture gets scale
        // 0.5, becomes 40 x 20 and sits 10 pixels down in its box; smaller pictures are enlarged.
        float scale = std::min(float(cell - pad) / p.Width(), float(cell - pad) / p.Height());
        float x = pad + (i % cols) * cell + (cell - pad - p.Width() * scale) / 2;
        float y = pad + (i / cols) * cell + (cell - pad - p.Height() * scale) / 2;
        sheet.Draw(p, std::floor(x), std::floor(y), scale);
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the main loop does not read it as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage("missing value after " + a);
            return argv[++i];
        };
        if (a == "--songs") o.songs = value();
        else if (a == "--players") o.players = value();
        else if (a == "--out") o.out = value();
        else if (a == "--contact-sheet") o.contactSheet = value();
        else if (a == "--jobs") o.jobs = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--force") o.force = true;
        else if (a == "--list") o.list = true;
        else Usage("unknown option " + a);
    }
    if (o.songs.empty() || o.players.empty()) Usage("--songs and --players are required");
    if (o.out.empty() && !o.list && o.contactSheet.empty()) Usage("--out, --list or --contact-sheet is required");
    try {
        std::vector<SongArt> songs;
        for (const auto& d : SongDescription::LoadAll(o.songs))
            songs.push_back({d.file, d.style, d.seed, d.style + " " + std::to_string(d.seed)});
        ArtBook book(std::move(songs), ReadPlayers(o.players));
        auto sprites = book.Sprites();
        if (o.list) {
            for (const auto& s : sprites) std::cout << s.path << "\t" << s.purpose << "\n";
            return 0;
        }
        // Placeholders give each sprite its own slot. The vector is never resized while workers
        // run and each index goes to one worker, so the slots need no lock.
        std::vector<Canvas> pictures(sprites.size(), Canvas(1, 1));
        std::vector<char> needed(sprites.size(), 0);
        const bool sheet = !o.contactSheet.empty();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // The stamp changes with the tool hash or the sprite's own inputs. Its "artgen "
            // prefix must match the one given to RemoveStale below.
            std::string key = std::string("artgen ") + ZEN_TOOL_HASH + " " + ContentStamp::HexHash(sprites[i].key);
            sprites[i].key = key;
            // A contact sheet needs every picture in memory, so even current sprites are drawn for
            // it.
            needed[i] = sheet || o.force || o.out.empty() ||
                        !ContentStamp::IsCurrent(o.out / (sprites[i].path + ".png"), key);
        }
        std::atomic<std::size_t> next{0};
        std::atomic<int> written{0}, failures{0};
        std::mutex errLock;
        auto worker = [&] {
            // The atomic increment hands each index to exactly one worker, and a worker stops once
            // the indices run out.
            for (std::size_t i; (i = next++) < sprites.size();) {
                if (!needed[i]) continue;
                try {
                    pictures[i] = sprites[i].draw();
                    if (!o.out.empty()) {
                        auto path = o.out / (sprites[i].path + ".png");
                        // Checked again because a contact sheet run also draws current sprites,
                        // which should not be rewritten without --force.
                        if (o.force || !ContentStamp::IsCurrent(path, sprites[i].key)) {
                            ContentStamp::WriteFileAtomic(path, pictures[i].EncodePng());
                            // Stamped only after the picture is written; if encoding or writing
                            // throws, no new stamp is recorded.
                            ContentStamp::Write(path, sprites[i].key);
                            ++written;
                        }
                    }
                } catch (const std::exception& e) {
                    // An exception leaving a thread would end the whole program, so it is caught
                    // here and the worker goes on to the next sprite. The lock keeps messages from
                    // mixing.
                    std::lock_guard lock(errLock);
                    std::cerr << "artgen: " << sprites[i].path << ": " << e.what() << "\n";
                    ++failures;
                }
            }
        };
        // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
        unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < jobs; ++t) pool.emplace_back(worker);
        for (auto& t : pool) t.join();
        // After any failure neither the stale file removal nor the contact sheet runs, but sprites
        // already written stay.
        if (failures) return 1;
        int removed = 0;
        if (!o.out.empty()) {
            std::set<fs::path> keep;
            // Holds all sprites, including those not redrawn in this run, so that current files
            // are not taken for stale ones.
            for (const auto& sp : sprites) keep.insert(o.out / (sp.path + ".png"));
            removed = ContentStamp::RemoveStale(o.out, ".png", "artgen ", keep);
        }
        std::cout << "artgen: " << sprites.size() << " sprites, " << written << " written";
        if (removed) std::cout << ", " << removed << " no longer made removed";
        std::cout << "\n";
        if (sheet) {
            // Dropping alpha loses nothing here: the sheet was cleared to an opaque colour, and
            // drawing over it keeps alpha at 1.
            ContentStamp::WriteFileAtomic(o.contactSheet, ContactSheet(sprites, pictures).EncodePng(true));
            std::cout << "artgen: contact sheet " << o.contactSheet.string() << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}

// `zentrova import FILE... [--name NAME] [--difficulty easy|normal|hard]`: charts the player's own
// music and adds it to the song library in the data folder. `--remove NAME` takes an import out
// again; `--analyse-only --json` prints the analysis and writes nothing.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/command_registry.hpp"
#include "platform/storage/app_paths.hpp"
#include "services/song_import/song_importer.hpp"

namespace {

// Runs the song importer over the files given, one after another, and reports each result as a
// text line or as a JSON object. Removal is a separate path that returns before any file is looked
// at. A failed file is counted but doesn't stop the ones after it, and a single failure makes the
// exit code 1; wrong usage gives 2.
struct ImportOptions {
    std::vector<std::string> files;
    std::string name, difficulty = "normal", remove;
    bool analyseOnly = false, json = false, quiet = false;
};

int RunImport(const ImportOptions& o, const zen::app::GlobalOptions& global) {
    using namespace zen;
    // Comes before the path is read on the next line, so --data-dir decides where the library
    // lives.
    if (!global.dataDir.empty()) AppPaths::SetPersistentDataPath(global.dataDir);
    const auto dataDir = AppPaths::PersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Takes precedence: files given together with --remove are not imported.
    if (!o.remove.empty()) {
        std::string message;
        const bool ok = SongImporter::Remove(o.remove, dataDir, &message);
        std::fprintf(ok ? stdout : stderr, "%s\n", message.c_str());
        return ok ? 0 : 1;
    }
    if (o.files.empty()) {
        std::fprintf(stderr, "import: give a sound file, or --remove NAME\n");
        return 2;
    }
    // The same name goes into every request below, so several files would all claim it.
    if (!o.name.empty() && o.files.size() > 1) {
        std::fprintf(stderr, "import: --name names one file; give one file with it\n");
        return 2;
    }
    const ImportDifficulty difficulty = o.difficulty == "easy"   ? ImportDifficulty::easy
                                        : o.difficulty == "hard" ? ImportDifficulty::hard
                                                                 : ImportDifficulty::normal;
    int failures = 0;
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const auto& file : o.files) {
        ImportRequest req{file, o.name, difficulty, o.analyseOnly};
        // Starts at -1, a step no percentage produces, so the bar is drawn at 0 % too. Each file
        // gets a fresh value.
        int lastShown = -1;
        auto progress = [&](const std::string& stage, double f) {  // f: the whole import
            if (o.json || o.quiet) return;
            const int pct = static_cast<int>(f * 100);
            // Redraws only when the bar gains a block of 5 %. A fraction of 0.47 gives 47 %, step
            // 9: nine marks and eleven spaces.
            if (pct / 5 == lastShown) return;
            lastShown = pct / 5;
            const int filled = pct / 5;
            // The precision cuts the 20-mark string to the filled part and the width pads an empty
            // string for the rest, so the bar keeps its length. The carriage return draws over the
            // previous state, and stderr keeps stdout for results.
            std::fprintf(stderr, "\r%-9s [%.*s%*s] %3d%%", stage.c_str(), filled, "####################", 20 - filled,
                         "", pct);
            std::fflush(stderr);
        };
        auto r = SongImporter::Import(req, dataDir, progress);
        // Blanks the bar before the result is printed. The bar takes 37 columns with stage names
        // of up to nine letters, so 50 leaves room for longer ones.
        if (!o.json && !o.quiet) std::fprintf(stderr, "\r%50s\r", "");
        if (!r.ok) ++failures;
        if (o.json) {
            // The ordered type keeps the keys in the order they are added here instead of sorting
            // them.
            nlohmann::ordered_json j;
            j["file"] = file;
            j["ok"] = r.ok;
            j["message"] = r.message;
            // Song details appear only for a successful import, and the musical analysis only if
            // the importer returned one; a reader must treat these keys as optional.
            if (r.ok) {
                j["nameSongGetFile"] = r.nameSongGetFile;
                j["displaySong"] = r.displaySong;
                j["id"] = r.id;
                j["seconds"] = r.seconds;
                j["bpm"] = r.bpm;
                j["walls"] = r.walls;
                if (r.analysis) {
                    j["beats"] = r.analysis->beats;
                    j["downbeat"] = r.analysis->form.downbeat;
                    j["phraseStartBars"] = r.analysis->form.phraseStarts;
                    j["peakFirstBar"] = r.analysis->form.peakFirstBar;
                    j["peakBars"] = r.analysis->form.peakBars;
                }
                j["chart"] = r.chart;
            }
            all.push_back(j);
        } else {
            std::fprintf(r.ok ? stdout : stderr, "%s\n", r.message.c_str());
        }
    }
    // One file prints its bare object, several print an array.
    if (o.json) std::printf("%s\n", (all.size() == 1 ? all[0] : all).dump(1).c_str());
    return failures ? 1 : 0;
}

zen::app::CommandRegistration reg(
    "import", "Chart your own music and add it to the song list",
    [](CLI::App& cmd, zen::app::GlobalOptions& global) {
        auto o = std::make_shared<ImportOptions>();
        // Not marked as required, since --remove works without files; RunImport checks for an
        // empty list itself.
        cmd.add_option("files", o->files, "Sound files (WAV, FLAC, Ogg Vorbis, MP3)");
        cmd.add_option("--name", o->name, "Name shown in the song list (default: the file's name)");
        cmd.add_option("--difficulty", o->difficulty, "easy (every other beat), normal (every beat), hard (off-beats too)")
            ->check(CLI::IsMember({"easy", "normal", "hard"}));
        cmd.add_option("--remove", o->remove, "Remove an imported song (its file name in the library)");
        cmd.add_flag("--analyse-only", o->analyseOnly, "Analyse and chart, write nothing");
        cmd.add_flag("--json", o->json, "Print the result (and the analysis) as JSON");
        cmd.add_flag("--quiet", o->quiet, "No progress bar");
        return [o, &global] { return RunImport(*o, global); };
    });

}  // namespace

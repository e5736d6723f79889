/*
 * Turns an audio file into a playable song: a beat chart, Vorbis music, a cover picture and an
 * entry in the song library. Import probes and decodes the file, analyses it, composes the chart,
 * picks unused names, builds the files in a staging folder, moves them into place and then
 * rewrites the library. Remove deletes the files again but leaves the library entry in place,
 * disabled. Helpers report errors as a bool or an empty optional plus a reason string, which
 * Import puts into the result's message.
 */
#include "services/song_import/song_importer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "data/handle_text_file.hpp"
#include "platform/audio/analysis/analysis_signal.hpp"
#include "platform/audio/audio_decoder.hpp"
#include "platform/audio/audio_file_codec.hpp"
#include "platform/audio/ogg_vorbis_writer.hpp"
#include "platform/audio/stream_resampler.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "services/song_import/artwork_painter.hpp"

namespace zen {
namespace fs = std::filesystem;
namespace {

const char* kSubfolders[] = {"Beats", "Songs", "Artwork"};
constexpr double kMusicQuality = 0.4;             // Vorbis quality of the stored music
constexpr std::int64_t kFramesPerReport = 1 << 16;  // decoded frames between progress reports

std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes beside the target and renames over it, so a reader finds the old content or the new one,
// not half a file. Keeping the temporary file in the same folder keeps the rename on one file
// system. On failure the temporary file is removed and the target is left as it was.
bool WriteFileAtomic(const fs::path& p, const std::string& bytes, std::string* reason) {
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (reason) *reason = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, p, ec);
    if (ec) {
        if (reason) *reason = "cannot replace " + p.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// The library as it stands: the data folder's songs file, else the shipped one.
std::optional<nlohmann::ordered_json> CurrentLibrary(const fs::path& dataDir, std::string* reason) {
    const fs::path file = dataDir / HandleTextFile::kSongsFileName;
    std::optional<std::string> text;
    std::error_code ec;
    // A data file that exists but cannot be read is an error, not a reason to fall back on the
    // shipped library: saving that one back would lose the player's own entries.
    if (fs::exists(file, ec)) text = ReadFile(file);
    else text = Resources::TryLoadText(HandleTextFile::kSongsResource);
    if (!text) {
        if (reason) *reason = "the song library cannot be read";
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad text gives a discarded value instead. The
    // ordered type keeps the keys of each entry in file order when the library is written back.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        if (reason) *reason = "the song library is not a JSON array; nothing was changed";
        return std::nullopt;
    }
    return json;
}

std::string RandomHex(int digits) {
    std::random_device rd;
    std::uniform_int_distribution<int> d(0, 15);
    std::string s;
    for (int i = 0; i < digits; ++i) s.push_back("0123456789abcdef"[d(rd)]);
    return s;
}

// Encodes the music into `music`: the samples held from the first decode, or, when none were held,
// `file` decoded once more straight into the encoder (it must give what the first decode gave).
// Music above the stored rate is converted to it on the way; at or below it, it goes in as it is.
bool Encode(const fs::path& file, const fs::path& music, const AudioStreamFacts& first, std::span<const float> held,
            std::string* reason, const std::function<void(double)>& progress) {
    const bool convert = first.frequency > SongImporter::kMaxStoredRate;
    OggVorbisWriter writer;
    if (!writer.Open(music, first.channels, convert ? SongImporter::kMaxStoredRate : first.frequency, kMusicQuality,
                     reason))
        return false;
    StreamResampler resampler;
    if (convert && !resampler.Open(first.channels, first.frequency, SongImporter::kMaxStoredRate, reason)) return false;
    const StreamResampler::Sink encode = [&](std::span<const float> out) { return writer.Write(out, reason); };
    auto write = [&](std::span<const float> in) {
        return convert ? resampler.Write(in, encode, reason) : writer.Write(in, reason);
    };
    // The resampler goes first, since its Finish may still send samples through encode; the writer
    // can be closed only after them.
    auto finish = [&] { return (!convert || resampler.Finish(encode, reason)) && writer.Finish(reason); };
    if (!held.empty()) {
        // A step is a whole number of frames: 65536 frames of stereo are 131072 floats, so no
        // frame is split between two writes.
        const std::size_t step = static_cast<std::size_t>(kFramesPerReport) * static_cast<std::size_t>(first.channels);
        for (std::size_t at = 0; at < held.size(); at += step) {
            const std::size_t n = std::min(step, held.size() - at);
            if (!write(held.subspan(at, n))) return false;
            progress(double(at + n) / double(held.size()));
        }
        return finish();
    }
    bool ok = true;
    std::int64_t frames = 0, shown = 0;
    const auto again = AudioDecoder::StreamFile(file, [&](std::span<const float> chunk) {
        // After a failed write the remaining chunks are skipped, and ok being false below keeps
        // the first reason from being overwritten.
        if (!ok) return;
        ok = write(chunk);
        frames += static_cast<std::int64_t>(chunk.size()) / first.channels;
        if (frames - shown >= kFramesPerReport) {
            shown = frames;
            progress(double(frames) / double(first.frames));
        }
    });
    // The encoder was set up from the first decode, so a different length or channel count means
    // the two passes did not read the same sound.
    if (ok && (!again || again->frames != first.frames || again->channels != first.channels)) {
        ok = false;
        if (reason) *reason = "the file changed while it was imported";
    }
    return ok && finish();  // an unfinished file is removed with the writer
}

}  // namespace

// Builds a one-line title from arbitrary bytes: broken UTF-8 and control characters are dropped,
// and runs of white space become one space. The limit is counted in characters, not bytes, and
// characters are appended whole. The result can be empty; Import then puts a default in its place.
std::string SongImporter::CleanDisplayName(const std::string& name) {
    std::string out;
    std::size_t chars = 0;
    bool space = false;
    for (std::size_t i = 0; i < name.size() && chars < kMaxNameLength;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three;
        // 0xF0 >> 3 is 30, so four. A stray continuation byte such as 0x80 matches none and gives
        // 0.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > name.size()) {  // not UTF-8: dropped
            ++i;
            continue;
        }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) valid = valid && (static_cast<unsigned char>(name[i + k]) >> 6) == 2;
        if (!valid) {
            // Only the lead byte is skipped, so a good character right after it is still read:
            // 0xC3 followed by 'a' keeps the 'a'.
            ++i;
            continue;
        }
        if (len == 1 && (c < 0x20 || c == 0x7F || c == ' ')) {
            // White space collapses to one space between words; other control characters vanish.
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') space = true;
            i += 1;
            continue;
        }
        if (len == 2 && c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0) {  // C1 controls
            i += 2;
            continue;
        }
        // The pending space is written only when another visible character follows, which drops
        // spaces at both ends.
        if (space && !out.empty()) {
            out.push_back(' ');
            ++chars;
        }
        space = false;
        out.append(name, i, len);
        ++chars;
        i += len;
    }
    return out;
}

// Reduces a title to lower-case ASCII letters, digits and single underscores, cut at 40 bytes and
// with no underscore at either end: "Été 99!" gives "t_99". A title with nothing usable gives
// "song".
std::string SongImporter::FileNameFor(const std::string& displayName) {
    std::string out;
    for (unsigned char c : displayName) {
        if (out.size() >= 40) break;
        if (std::isalnum(c) && c < 0x80) out.push_back(static_cast<char>(std::tolower(c)));
        else if (!out.empty() && out.back() != '_') out.push_back('_');
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "song" : out;
}

bool SongImporter::IsImported(const std::string& name, const fs::path& dataDir) {
    // FileNameFor would change a name with separators, dots or capitals, so such a name is turned
    // away before it is joined to a path.
    if (name.empty() || FileNameFor(name) != name) return false;
    std::error_code ec;
    return fs::is_regular_file(dataDir / kFolder / "Beats" / (name + ".txt"), ec);
}

// Runs the whole import; failures come back with ok false and a message that starts with the
// file's path. With analyseOnly it stops after the chart and the title, before the data folder is
// read or written. The order matters: work that can fail on the input comes first, the change to
// the library last.
ImportResult SongImporter::Import(const ImportRequest& req, const fs::path& dataDir, const Progress& progress) {
    ImportResult r;
    // Each stage's share of the whole: encoding takes most of an uncompressed file's import.
    struct Span {
        const char* stage;
        double from, to;
    };
    std::vector<Span> spans;
    auto report = [&](const char* stage, double f) {
        if (!progress) return;
        // Maps a stage's own 0 to 1 onto its share: encoding at 0.5 with the span 0.25 to 0.95
        // gives 0.6. A stage without a span, such as encoding for an Ogg Vorbis file, reports
        // nothing.
        for (const Span& s : spans)
            if (std::string_view(s.stage) == stage) progress(stage, s.from + (s.to - s.from) * std::clamp(f, 0.0, 1.0));
    };
    auto fail = [&](std::string why) {
        r.ok = false;
        r.message = req.file.string() + ": " + std::move(why);
        return r;
    };
    std::string reason;
    std::error_code ec;
    auto facts = AudioFileCodec::Probe(req.file, &reason);
    if (!facts) return fail(reason);
    if (facts->frames <= 0) return fail("the file holds no sound");
    // Some damaged files do not say how long they are; their size then stands in for the length.
    const bool lengthKnown = facts->frames < (std::int64_t(1) << 40);
    if (lengthKnown && facts->Seconds() > kMaxSeconds) return fail("longer than 20 minutes; such files are not imported");
    // On an error file_size returns the largest possible value, so an unreadable size is refused
    // here as well.
    if (!lengthKnown && fs::file_size(req.file, ec) > kMaxUnknownLengthBytes)
        return fail("the file does not say how long it is and is too large to try");
    // Ogg Vorbis input is copied and an analysis stores nothing, so neither has an encoding stage.
    if (!facts->oggVorbis && !req.analyseOnly)
        spans = {{"decoding", 0, 0.05}, {"analysing", 0.05, 0.25}, {"encoding", 0.25, 0.95}, {"writing", 0.95, 1}};
    else
        spans = {{"decoding", 0, 0.3}, {"analysing", 0.3, 0.9}, {"writing", 0.9, 1}};
    report("decoding", 0);
    // The first pass decodes for the analysis; plain samples are decoded once more for the encoder
    // (that costs next to nothing, and the song is then never held whole), compressed ones cost more
    // to decode again than to hold, so theirs are kept from this pass while they fit the budget.
    // Past it they are let go, and the encoder gets the file decoded again like plain input.
    AnalysisSignal signal(facts->channels, facts->sampleRate, OnsetEnvelope::kAnalysisRate);
    const double expectedFrames = lengthKnown ? double(facts->frames) : 0.0;
    const std::size_t maxHeld = req.maxHeldBytes / sizeof(float);
    const std::size_t expectedSamples =
        lengthKnown ? static_cast<std::size_t>(facts->frames) * static_cast<std::size_t>(facts->channels) : 0;
    // An unknown length counts as 0 samples and passes here; the check on each chunk then enforces
    // the budget.
    bool hold = !facts->oggVorbis && !facts->uncompressed && !req.analyseOnly && expectedSamples <= maxHeld;
    std::vector<float> held;
    if (hold && lengthKnown) held.reserve(expectedSamples);
    std::int64_t reported = 0;
    const auto decoded = AudioDecoder::StreamFile(req.file, [&](std::span<const float> chunk) {
        signal.Add(chunk);
        if (hold && held.size() + chunk.size() > maxHeld) {
            hold = false;
            std::vector<float>().swap(held);
        }
        // Capacity doubles up to the budget: with 1000 floats held at capacity 1000 and 100 more
        // coming, it grows to 2000, or to 1500 if that is the budget.
        if (hold) {
            // Grown in steps, never past the budget (the length may not have been known).
            if (held.size() + chunk.size() > held.capacity())
                held.reserve(std::min(maxHeld, std::max(held.size() + chunk.size(), 2 * held.capacity())));
            held.insert(held.end(), chunk.begin(), chunk.end());
        }
        if (expectedFrames > 0 && signal.framesAdded() - reported >= kFramesPerReport) {
            reported = signal.framesAdded();
            report("decoding", double(reported) / expectedFrames);
        }
    });
    // The signal was set up with the probed rate and channels, so a decode that disagrees would
    // make the analysis wrong.
    if (!decoded || decoded->channels != facts->channels || decoded->frequency != facts->sampleRate)
        return fail("the sound cannot be decoded (damaged or cut short)");
    r.seconds = double(decoded->frames) / decoded->frequency;
    // Checked again on the decoded length, as the probed one may be missing or wrong.
    if (r.seconds > kMaxSeconds) return fail("longer than 20 minutes; such files are not imported");
    if (r.seconds < kMinSeconds) return fail("shorter than 10 seconds; too little to play");
    report("decoding", 1);
    const int analysisRate = signal.rate();
    auto analysis = MusicAnalyser::AnalyseSignal(signal.Finish(), analysisRate, r.seconds,
                                                 [&](double f) { report("analysing", f); });
    r.bpm = analysis.tempo.bpm;
    auto chart = ChartComposer::Compose(analysis, req.difficulty);
    if (analysis.tempo.bpm <= 0 || chart.size() < 8)
        return fail("no steady beat was found in this music; nothing was imported");
    r.walls = chart.size();
    r.chart = ChartComposer::Format(chart);
    // Without a name, the file's: "My_Song" shows as "My Song".
    std::string given = req.name;
    if (given.empty()) {
        given = req.file.stem().string();
        std::replace(given.begin(), given.end(), '_', ' ');
    }
    std::string display = CleanDisplayName(given);
    if (display.empty()) display = "My song";
    // Kept without a number so that the search below tries "My Song (2)", then "My Song (3)",
    // rather than stacking suffixes.
    const std::string shownBase = display;
    if (req.analyseOnly) {
        r.ok = true;
        r.displaySong = display;
        r.analysis = std::move(analysis);
        r.message = "analysed";
        return r;
    }

    // Name: never one the library or an earlier import already uses.
    auto library = CurrentLibrary(dataDir, &reason);
    if (!library) return fail(reason);
    std::set<std::string> taken, shown;
    for (const auto& song : *library) {
        if (song.is_object() && song.contains("nameSongGetFile") && song["nameSongGetFile"].is_string())
            taken.insert(song["nameSongGetFile"].get<std::string>());
        if (song.is_object() && song.contains("displaySong") && song["displaySong"].is_string())
            shown.insert(song["displaySong"].get<std::string>());
    }
    const fs::path root = dataDir / kFolder;
    const std::string base = FileNameFor(display);
    std::string name = base;
    // The bare name is tried first, then _2, _3 and so on, against library entries, chart
    // resources and charts on disk. Removed songs keep their entry, so their names stay taken.
    for (int k = 2; taken.count(name) || Resources::Exists("Beats/" + name, Resources::kTextExtensions) ||
                    fs::exists(root / "Beats" / (name + ".txt"), ec);
         ++k)
        name = base + "_" + std::to_string(k);
    for (int k = 2; shown.count(display); ++k) display = shownBase + " (" + std::to_string(k) + ")";
    r.nameSongGetFile = name;
    r.displaySong = display;
    r.id = static_cast<int>(library->size());

    // Everything goes into a staging folder first; only complete files are moved into place, and
    // the library entry is written last.
    const fs::path staging = root / (".staging-" + RandomHex(8));
    for (const char* sub : kSubfolders) fs::create_directories(staging / sub, ec);
    if (ec) return fail("cannot create " + staging.string() + ": " + ec.message());
    auto cleanup = [&] {
        std::error_code e;
        fs::remove_all(staging, e);
    };
    const fs::path chartFile = staging / "Beats" / (name + ".txt");
    const fs::path musicFile = staging / "Songs" / (name + ".ogg");
    const fs::path artFile = staging / "Artwork" / (name + ".png");
    bool written = WriteFileAtomic(chartFile, r.chart, &reason);
    if (written) {
        if (facts->oggVorbis) {
            fs::copy_file(req.file, musicFile, fs::copy_options::overwrite_existing, ec);
            written = !ec;
            if (ec) reason = "cannot copy the music: " + ec.message();
        } else {
            written = Encode(req.file, musicFile, *decoded, held, &reason, [&](double f) { report("encoding", f); });
        }
    }
    report("writing", 0.3);
    if (written) written = PngIO::SaveRgba(artFile, ArtworkPainter::Paint(analysis), &reason);
    if (!written) {
        cleanup();
        return fail(reason);
    }
    // Into place; on a failure, what was already moved goes away again.
    std::vector<fs::path> placed;
    // placed lists what has arrived, so a failure on the music takes the chart away again, and one
    // on the picture takes both.
    for (const auto& [from, sub, ext] : {std::tuple{chartFile, "Beats", ".txt"}, std::tuple{musicFile, "Songs", ".ogg"},
                                         std::tuple{artFile, "Artwork", ".png"}}) {
        fs::create_directories(root / sub, ec);
        const fs::path to = root / sub / (name + ext);
        if (!ec) fs::rename(from, to, ec);
        if (ec) {
            for (const auto& p : placed) fs::remove(p, ec);
            cleanup();
            return fail("cannot move the song into " + root.string() + ": " + ec.message());
        }
        placed.push_back(to);
    }
    cleanup();
    nlohmann::ordered_json entry;
    entry["id"] = r.id;
    entry["nameSongGetFile"] = name;
    entry["displaySong"] = display;
    entry["author"] = kImportedAuthor;
    entry["speedPlayerRun"] = 14.0;
    entry["speedPlayerRun2"] = 20.0;
    entry["spaceTileTop"] = 1.0;
    entry["spaceTileBottom"] = 0.5;
    entry["timeOffsetPerfect"] = 0.0;
    entry["starUnlock"] = 0;
    entry["diamondUnlock"] = 0;
    entry["idLeaderboard"] = "lb_import_" + name + "_" + RandomHex(8);
    entry["isEnable"] = true;
    r.entryJson = entry.dump();
    library->push_back(entry);
    // Until this write succeeds no library entry names the new files; if it fails they are deleted
    // and the old library stays.
    if (!WriteFileAtomic(dataDir / HandleTextFile::kSongsFileName, library->dump(1), &reason)) {
        for (const auto& p : placed) fs::remove(p, ec);
        return fail(reason);
    }
    report("writing", 1);
    r.ok = true;
    r.analysis = std::move(analysis);
    char buf[160];
    std::snprintf(buf, sizeof buf, "imported \"%s\" as %s: %.0f BPM, %zu walls, %.1f s", display.c_str(), name.c_str(),
                  r.bpm, r.walls, r.seconds);
    r.message = buf;
    LogInfo(r.message);
    return r;
}

// Takes an imported song out of play: the library is rewritten with the entry disabled, then the
// chart, music and picture are deleted. A name without an imported chart is refused.
bool SongImporter::Remove(const std::string& name, const fs::path& dataDir, std::string* message) {
    if (!IsImported(name, dataDir)) {
        if (message) *message = name + " is not an imported song";
        return false;
    }
    std::string reason;
    auto library = CurrentLibrary(dataDir, &reason);
    if (!library) {
        if (message) *message = reason;
        return false;
    }
    // Ids are positions in the library and key the player's stars and scores, so the entry stays
    // in its place, switched off; the songs after it keep their ids and their progress.
    nlohmann::ordered_json kept = *library;
    for (auto& song : kept)
        if (song.is_object() && song.value("nameSongGetFile", std::string()) == name) song["isEnable"] = false;
    if (!WriteFileAtomic(dataDir / HandleTextFile::kSongsFileName, kept.dump(1), &reason)) {
        if (message) *message = reason;
        return false;
    }
    std::error_code ec;
    const fs::path root = dataDir / kFolder;
    // Deleted only after the library is saved; a failed save returns above with the files
    // untouched. A file that is already gone does not stop the others.
    fs::remove(root / "Beats" / (name + ".txt"), ec);
    fs::remove(root / "Songs" / (name + ".ogg"), ec);
    fs::remove(root / "Artwork" / (name + ".png"), ec);
    if (message) *message = "removed " + name;
    return true;
}

}  // namespace zen

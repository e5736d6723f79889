// Importing a player's own music: a good file becomes a playable song; bad files and bad names are
// refused or cleaned, and a refused import leaves the data folder exactly as it was.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <sstream>

#include "data/chart_checker.hpp"
#include "data/song_manager.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_decoder.hpp"
#include "platform/audio/audio_file_codec.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/storage/app_paths.hpp"
#include "services/song_import/song_importer.hpp"

namespace zen::test {
namespace {
namespace fs = std::filesystem;

// Drums at `bpm`: a kick on every beat, a snare on two and four, noise hats on the eighths.
std::vector<float> Groove(double bpm, double seconds, int rate, int channels, double offBeat = 0.12) {
    std::vector<float> x(static_cast<std::size_t>(seconds * rate) * channels, 0.0f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> noise(-1, 1);
    const double beat = 60.0 / bpm;
    auto hit = [&](double t, double freq, double amp, double decay, bool noisy) {
        const auto at = static_cast<std::size_t>(t * rate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.2 * rate); ++i) {
            if ((at + i) * channels >= x.size()) break;
            const double u = double(i) / rate;
            const double s = amp * std::exp(-u / decay) *
                             (noisy ? noise(rng) : std::sin(2 * std::numbers::pi * freq * u * (1 + 2 * std::exp(-u / 0.01))));
            for (int c = 0; c < channels; ++c) x[(at + i) * channels + c] += static_cast<float>(s);
        }
    };
    int k = 0;
    for (double t = 0.5; t < seconds - 0.3; t += beat, ++k) {
        hit(t, 55, 0.7, 0.08, false);
        if (k % 2 == 1) hit(t, 0, 0.35, 0.05, true);
        hit(t + beat / 2, 0, offBeat, 0.02, true);
    }
    for (auto& v : x) v *= 0.75f;  // keeps the sum of hits inside -1..1
    return x;
}

void WriteSound(const fs::path& p, const std::vector<float>& samples, int rate, int channels,
                int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(f);
}

// The amplitude and phase of a `freq` tone in the first channel between two times.
std::complex<double> ToneIn(const float* x, std::int64_t frames, int rate, int channels, double freq, double from,
                            double to) {
    const auto a = static_cast<std::int64_t>(from * rate), b = std::min(frames, static_cast<std::int64_t>(to * rate));
    std::complex<double> sum;
    for (auto i = a; i < b; ++i)
        sum += double(x[i * channels]) * std::polar(1.0, -2 * std::numbers::pi * freq * double(i) / rate);
    return sum * 2.0 / double(b - a);
}

// Every file below the folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_directory()) {
            files[fs::relative(e.path(), dir).string() + "/"] = "";
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        files[fs::relative(e.path(), dir).string()] = ss.str();
    }
    return files;
}

class SongImport : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("zen_import_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        data_ = base_ / "data";
        fs::create_directories(data_);
        fs::create_directories(base_ / "in");
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path In(const std::string& name) const { return base_ / "in" / name; }
    nlohmann::json Library() const {
        std::ifstream in(data_ / "SongsDataJson.txt");
        return nlohmann::json::parse(in);
    }
    fs::path base_, data_;
};

TEST_F(SongImport, AGoodFileBecomesAPlayableSongAndCanBeRemoved) {
    WriteSound(In("My Groove.wav"), Groove(120, 40, 44100, 2), 44100, 2);
    // The progress of the whole import only rises, ends full, and gives encoding most of the bar.
    std::vector<std::pair<std::string, double>> steps;
    auto r = SongImporter::Import({In("My Groove.wav"), "", ImportDifficulty::normal}, data_,
                                  [&](const std::string& stage, double f) { steps.emplace_back(stage, f); });
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_FALSE(steps.empty());
    double encodingFrom = -1, encodingTo = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) EXPECT_GE(steps[i].second, steps[i - 1].second) << steps[i].first << " after " << steps[i - 1].first;
        if (steps[i].first == "encoding") {
            if (encodingFrom < 0) encodingFrom = steps[i].second;
            encodingTo = steps[i].second;
        }
    }
    EXPECT_DOUBLE_EQ(steps.back().second, 1.0);
    EXPECT_GE(encodingTo - encodingFrom, 0.5);
    EXPECT_NEAR(r.bpm, 120, 1.5);
    EXPECT_EQ(r.nameSongGetFile, "my_groove");
    EXPECT_EQ(r.displaySong, "My Groove");
    EXPECT_TRUE(ChartChecker::Check(r.chart).empty()) << r.chart.substr(0, 200);
    for (const char* f : {"Beats/my_groove.txt", "Songs/my_groove.ogg", "Artwork/my_groove.png"})
        EXPECT_TRUE(fs::is_regular_file(data_ / "ImportedSongs" / f)) << f;
    auto lib = Library();
    ASSERT_EQ(lib.back()["nameSongGetFile"], "my_groove");
    EXPECT_EQ(lib.back()["id"].get<int>(), static_cast<int>(lib.size()) - 1);
    EXPECT_EQ(lib.back()["idLeaderboard"].get<std::string>().rfind("lb_import_my_groove_", 0), 0u);
    // The same music again (its file's "_" shown as a space): the same chart, under a new name;
    // never an overwrite.
    fs::copy_file(In("My Groove.wav"), In("My_Groove.wav"));
    auto again = SongImporter::Import({In("My_Groove.wav"), "", ImportDifficulty::normal}, data_);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.chart, r.chart);
    EXPECT_EQ(again.nameSongGetFile, "my_groove_2");
    EXPECT_EQ(again.displaySong, "My Groove (2)");
    // Removal takes the files away and switches the entry off in place, so later ids keep theirs.
    std::string message;
    ASSERT_TRUE(SongImporter::Remove("my_groove", data_, &message)) << message;
    EXPECT_FALSE(fs::exists(data_ / "ImportedSongs/Beats/my_groove.txt"));
    lib = Library();
    EXPECT_EQ(lib[lib.size() - 2]["isEnable"], false);
    EXPECT_EQ(lib.back()["nameSongGetFile"], "my_groove_2");
    EXPECT_EQ(lib.back()["id"].get<int>(), static_cast<int>(lib.size()) - 1);
    EXPECT_FALSE(SongImporter::Remove("lofidawn", data_, &message)) << "a shipped song is not removable";
    // The game's library leaves the switched-off song out; the one after it keeps its id.
    Engine engine;
    AppPaths::SetPersistentDataPath(data_);
    auto* library = GameObject::Create("SongManager")->AddComponent<SongManager>();
    library->LoadSongsFromJson();
    AppPaths::SetPersistentDataPath({});
    ASSERT_FALSE(library->listSongsData.empty());
    EXPECT_EQ(library->listSongsData.back().nameSongGetFile, "my_groove_2");
    EXPECT_EQ(library->listSongsData.back().id, static_cast<int>(lib.size()) - 1);
    for (const auto& song : library->listSongsData) EXPECT_NE(song.nameSongGetFile, "my_groove");
    engine.DestroyAll();
}

TEST_F(SongImport, PlainAndCompressedInputStoreTheSameMusic) {
    // A WAV is decoded again for the encoder, a FLAC's samples are held from the first decode; the
    // same samples must give the same stored music either way, whole and exactly as long.
    const auto x = Groove(120, 20, 44100, 2);
    WriteSound(In("plain.wav"), x, 44100, 2);
    WriteSound(In("packed.flac"), x, 44100, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    std::map<std::string, std::string> music;
    for (const char* file : {"plain.wav", "packed.flac"}) {
        auto r = SongImporter::Import({In(file), "", ImportDifficulty::normal}, data_);
        ASSERT_TRUE(r.ok) << r.message;
        const fs::path stored = data_ / "ImportedSongs" / "Songs" / (r.nameSongGetFile + ".ogg");
        const auto facts = AudioFileCodec::Probe(stored);
        ASSERT_TRUE(facts) << file;
        EXPECT_TRUE(facts->oggVorbis) << file;
        EXPECT_EQ(facts->frames, std::int64_t(x.size() / 2)) << file;
        std::ifstream in(stored, std::ios::binary);
        music[file] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    EXPECT_FALSE(music["plain.wav"].empty());
    EXPECT_TRUE(music["plain.wav"] == music["packed.flac"]);
}

TEST_F(SongImport, CompressedMusicPastTheHoldingLimitIsDecodedAgainToTheSameMusic) {
    // A FLAC's samples are held from the analysis for the encoder only while they fit the limit;
    // past it the file is decoded a second time. The stored music must not tell the two apart.
    // Swapping the file for a shorter one once it has been analysed shows which way was taken:
    // held samples still give the music analysed, a second decode notices the change and the
    // import leaves the data folder as it was.
    const auto x = Groove(120, 12, 44100, 2);
    const std::size_t bytes = x.size() * sizeof(float);
    WriteSound(In("other.flac"), Groove(120, 11, 44100, 2), 44100, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    struct Case {
        std::size_t maxHeldBytes;
        bool held;
    } cases[] = {{ImportRequest::kMaxHeldBytes, true}, {bytes, true}, {bytes - 1, false}, {0, false}};
    std::shared_ptr<AudioClip> first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxHeldBytes);
        for (bool swap : {false, true}) {
            WriteSound(In("song.flac"), x, 44100, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
            ImportRequest req{In("song.flac"), "", ImportDifficulty::normal};
            req.maxHeldBytes = c.maxHeldBytes;
            bool swapped = false;
            const auto before = Snapshot(data_);
            auto r = SongImporter::Import(req, data_, [&](const std::string& stage, double) {
                if (swap && stage == "analysing" && !swapped) {
                    fs::copy_file(In("other.flac"), In("swap.flac"), fs::copy_options::overwrite_existing);
                    fs::rename(In("swap.flac"), In("song.flac"));
                    swapped = true;
                }
            });
            if (swap && !c.held) {
                EXPECT_FALSE(r.ok);
                EXPECT_NE(r.message.find("the file changed"), std::string::npos) << r.message;
                EXPECT_TRUE(Snapshot(data_) == before) << "the data folder changed";
                continue;
            }
            ASSERT_TRUE(r.ok) << "swapped " << swap << ": " << r.message;
            const auto clip = AudioDecoder::DecodeFile(data_ / "ImportedSongs" / "Songs" / (r.nameSongGetFile + ".ogg"));
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->samples(), std::int64_t(x.size() / 2));
            if (!first) {
                first = clip;
                continue;
            }
            ASSERT_EQ(clip->samples(), first->samples());
            float worst = 0;
            for (std::int64_t i = 0; i < clip->samples() * 2; ++i)
                worst = std::max(worst, std::fabs(clip->data()[i] - first->data()[i]));
            EXPECT_LT(worst, 1e-4f) << "swapped " << swap;
        }
    }
}

TEST_F(SongImport, MusicAboveTheMixRateIsStoredAtItUnchangedToTheEar) {
    // Drums with a quiet low tone throughout, and, where the rate has room for it, a tone above
    // what 48 kHz holds, which must vanish rather than fold back as an 8 kHz whistle.
    struct Case {
        const char* file;
        int rate, format, stored;
    } cases[] = {{"high.wav", 96000, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000},  // decoded again for the encoder
                 {"high.flac", 88200, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000},  // held, not a whole ratio
                 {"cd.wav", 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100}};
    for (const auto& c : cases) {
        auto x = Groove(120, 20, c.rate, 2);
        x.resize(x.size() + 2);  // an odd length: 96 kHz gives 960000.5 frames at 48, stored as 960001
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double t = double(i / 2) / c.rate;
            x[i] = 0.7f * x[i] + 0.1f * float(std::sin(2 * std::numbers::pi * 250 * t));
            if (c.rate > 80000) x[i] += 0.1f * float(std::sin(2 * std::numbers::pi * 40000 * t));
        }
        const std::int64_t frames = static_cast<std::int64_t>(x.size() / 2);
        WriteSound(In(c.file), x, c.rate, 2, c.format);
        auto r = SongImporter::Import({In(c.file), "", ImportDifficulty::normal}, data_);
        ASSERT_TRUE(r.ok) << c.file << ": " << r.message;
        EXPECT_NEAR(r.bpm, 120, 1.5) << c.file;
        const fs::path stored = data_ / "ImportedSongs" / "Songs" / (r.nameSongGetFile + ".ogg");
        const auto facts = AudioFileCodec::Probe(stored);
        ASSERT_TRUE(facts) << c.file;
        EXPECT_EQ(facts->sampleRate, c.stored) << c.file;
        EXPECT_EQ(facts->frames, std::llround(double(frames) * c.stored / c.rate)) << c.file;
        const auto clip = AudioDecoder::DecodeFile(stored);
        ASSERT_TRUE(clip) << c.file;
        // The same tone at the start and at the end: same level, and the same phase, so no part of
        // the song was lost or shifted in time (0.05 rad at 250 Hz is 32 µs).
        for (double from : {1.0, 18.0}) {
            const auto in = ToneIn(x.data(), frames, c.rate, 2, 250, from, from + 1);
            const auto out = ToneIn(clip->data(), clip->samples(), clip->frequency(), 2, 250, from, from + 1);
            EXPECT_NEAR(std::abs(in), 0.1, 0.005) << c.file;
            EXPECT_LT(std::abs(out - in), 0.005) << c.file << " at " << from << " s: " << std::abs(out) << " ∠"
                                                 << std::arg(out) << " for " << std::abs(in) << " ∠" << std::arg(in);
        }
        const auto whistle = ToneIn(clip->data(), clip->samples(), clip->frequency(), 2, 8000, 1, 19);
        EXPECT_LT(std::abs(whistle), 0.002) << c.file;
    }
}

TEST_F(SongImport, DifficultiesSetTheDensity) {
    // Strong off-beats far enough apart for walls of their own (105 BPM: 0.286 s), and long
    // enough that the fever covers only part of the song.
    WriteSound(In("g.wav"), Groove(105, 150, 22050, 1, 0.3), 22050, 1);
    std::map<ImportDifficulty, std::size_t> walls;
    for (auto d : {ImportDifficulty::easy, ImportDifficulty::normal, ImportDifficulty::hard}) {
        auto r = SongImporter::Import({In("g.wav"), "", d, true}, data_);
        ASSERT_TRUE(r.ok) << r.message;
        walls[d] = r.walls;
        EXPECT_NEAR(r.bpm, 105, 1.5);
        EXPECT_TRUE(ChartChecker::Check(r.chart).empty());
    }
    EXPECT_LT(walls[ImportDifficulty::easy] * 3, walls[ImportDifficulty::normal] * 2);
    EXPECT_GT(walls[ImportDifficulty::hard] * 2, walls[ImportDifficulty::normal] * 3);
    EXPECT_TRUE(Snapshot(data_).empty()) << "analysing only writes nothing";
}

TEST_F(SongImport, BadInputIsRefusedAndLeavesTheDataFolderAsItWas) {
    // A data folder that already holds one import.
    WriteSound(In("first.wav"), Groove(128, 30, 44100, 2), 44100, 2);
    ASSERT_TRUE(SongImporter::Import({In("first.wav"), "", ImportDifficulty::normal}, data_).ok);
    const auto before = Snapshot(data_);

    std::ofstream(In("text.wav")) << "this is not a sound file at all";
    std::ofstream(In("empty.wav"));
    WriteSound(In("silence.wav"), std::vector<float>(44100 * 30, 0.0f), 44100, 1);
    WriteSound(In("short.wav"), Groove(120, 4, 44100, 1), 44100, 1);
    {
        // Cut short: a good file with its second half gone.
        WriteSound(In("whole.wav"), Groove(120, 30, 44100, 2), 44100, 2);
        auto size = fs::file_size(In("whole.wav"));
        fs::copy_file(In("whole.wav"), In("cut.wav"));
        fs::resize_file(In("cut.wav"), size / 2);
    }
    // Longer than 20 minutes (quiet 8 kHz mono keeps the file small).
    WriteSound(In("long.wav"), std::vector<float>(8000 * (20 * 60 + 5), 0.0f), 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    fs::create_directories(In("folder.wav"));
    {
        // A damaged file that does not say its length (an encoder that gave up half-way).
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(In("broken.flac").c_str(), SFM_WRITE, &info);
        std::vector<float> loud(44100 * 5, 3.0f);
        sf_writef_float(f, loud.data(), static_cast<sf_count_t>(loud.size()));
        sf_close(f);
    }
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {{"text.wav", "not a sound file"},   {"empty.wav", "not a sound file"},
                 {"silence.wav", "no steady beat"},   {"short.wav", "shorter than 10 seconds"},
                 {"long.wav", "longer than 20 minutes"}, {"folder.wav", "not a regular file"},
                 {"missing.wav", "not a regular file"}, {"broken.flac", ""}};
    for (const auto& c : cases) {
        auto r = SongImporter::Import({In(c.file), "", ImportDifficulty::normal}, data_);
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.file << ": " << r.message;
        EXPECT_EQ(Snapshot(data_), before) << c.file << " changed the data folder";
    }
    // A file cut short decodes as far as it goes, or is refused; either way nothing half-written.
    auto cut = SongImporter::Import({In("cut.wav"), "", ImportDifficulty::normal}, data_);
    if (!cut.ok) EXPECT_EQ(Snapshot(data_), before);
    // A damaged library is not rewritten.
    std::ofstream(data_ / "SongsDataJson.txt", std::ios::trunc) << "{ not json";
    const auto damaged = Snapshot(data_);
    auto r = SongImporter::Import({In("whole.wav"), "", ImportDifficulty::normal}, data_);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Snapshot(data_), damaged);
}

TEST_F(SongImport, UnusualButValidSoundImports) {
    struct Case {
        const char* file;
        int rate, channels, format;
        bool poison;  // NaN and clipped samples
    } cases[] = {{"mono.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
                 {"low.wav", 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
                 {"high.flac", 96000, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, false},
                 {"nan.wav", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, true}};
    for (const auto& c : cases) {
        auto x = Groove(110, 30, c.rate, c.channels);
        if (c.poison)
            for (std::size_t i = 0; i < x.size(); i += 997) x[i] = (i / 997) % 2 ? NAN : 4.0f;
        WriteSound(In(c.file), x, c.rate, c.channels, c.format);
        auto r = SongImporter::Import({In(c.file), "", ImportDifficulty::normal, true}, data_);
        ASSERT_TRUE(r.ok) << c.file << ": " << r.message;
        EXPECT_NEAR(r.bpm, 110, 1.5) << c.file;
    }
}

TEST(SongImportNames, ShownNamesAreCleanedAndFileNamesAreSafe) {
    struct Case {
        std::string given, shown, file;
    } cases[] = {{"Night Drive", "Night Drive", "night_drive"},
                 {"../../etc/passwd", "../../etc/passwd", "etc_passwd"},
                 {"a/b\\c", "a/b\\c", "a_b_c"},
                 {"tab\there\nnew\x01line\x7f", "tab here newline", "tab_here_newline"},
                 {"Café Ünïcode", "Café Ünïcode", "caf_n_code"},
                 {"\x01\x02", "", "song"},
                 {"..", "..", "song"},
                 {std::string(300, 'x'), std::string(SongImporter::kMaxNameLength, 'x'), std::string(40, 'x')}};
    for (const auto& c : cases) {
        const std::string shown = SongImporter::CleanDisplayName(c.given);
        EXPECT_EQ(shown, c.shown) << c.given;
        EXPECT_EQ(SongImporter::FileNameFor(shown.empty() ? c.given : shown), c.file) << c.given;
    }
    // A multi-byte character is never cut in half at the length limit.
    const std::string longUnicode = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "é";
        return s;
    }();
    EXPECT_EQ(SongImporter::CleanDisplayName(longUnicode).size(), SongImporter::kMaxNameLength * 2);
}

}  // namespace
}  // namespace zen::test

// The generated sprites, effect sounds and fonts are all there, decode, stay small, and the sprite list
// in the content documentation names every sprite that is made.

#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

struct PngSize {
    bool ok = false;
    unsigned width = 0, height = 0;
};

// Uses libpng's simplified read: the begin call opens the file and reads its header, the finish
// call decodes the pixels. A file that cannot be opened or has no valid header comes back with ok
// false and a size of 0 x 0.
PngSize ReadPng(const fs::path& p) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    PngSize s;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return s;
    // The output format must be set before the buffer is sized, because PNG_IMAGE_SIZE is worked
    // out from it. With four bytes per pixel, a 256 x 256 picture needs 262144 bytes.
    img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> buf(PNG_IMAGE_SIZE(img));
    // The whole picture is decoded although the pixels are thrown away, so damaged data behind a
    // good header also counts as a failure.
    s.ok = png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr) != 0;
    s.width = img.width;
    s.height = img.height;
    png_image_free(&img);
    return s;
}

// Resource paths ("Walls/wall_blue") of every generated sprite.
std::vector<std::string> GeneratedSprites() {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(ContentFolder::Generated())) {
        // Pictures below a .stamps folder are left out, so neither the size, name nor
        // documentation checks see them.
        if (e.path().extension() != ".png" || e.path().string().find("/.stamps/") != std::string::npos) continue;
        // Cutting off the root and the extension gives the name form that the other tests build by
        // hand; generic_string keeps the separators as '/'.
        auto rel = fs::relative(e.path(), ContentFolder::Generated());
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ContentFiles, SpritesDecodeAndStayModest) {
    auto sprites = GeneratedSprites();
    // Without this floor an empty output folder would pass, since the loop below would have
    // nothing to check.
    ASSERT_GT(sprites.size(), 50u);
    int large = 0;
    for (const auto& s : sprites) {
        auto png = ReadPng(ContentFolder::Generated() / (s + ".png"));
        ASSERT_TRUE(png.ok) << s;
        EXPECT_LE(std::max(png.width, png.height), 512u) << s;
        large += std::max(png.width, png.height) > 256;
    }
    // Fewer than a tenth of the sprites may be larger than 256 px, compared without division so
    // that nothing is rounded: of 60 sprites, 5 large ones pass (50 < 60) and 6 fail (60 < 60 is
    // false).
    EXPECT_LT(large * 10, static_cast<int>(sprites.size())) << "most sprites should be 256 px or less";
}

// A glow that is cut off by the picture's edge shows as a square around the shape.
TEST(ContentFiles, GlowsFadeOutBeforeThePictureEdge) {
    for (const char* s : {"UI/star_full", "UI/star_empty", "UI/badge_best", "UI/badge_new", "UI/button_round",
                          "UI/button_wide", "UI/button_play", "UI/button_small"}) {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        const fs::path p = ContentFolder::Generated() / (std::string(s) + ".png");
        ASSERT_TRUE(png_image_begin_read_from_file(&img, p.c_str())) << s;
        img.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
        ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) << s;
        const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
        png_image_free(&img);
        int edge = 0;
        // Only border pixels count, and of those only the alpha byte, the fourth of each pixel. In
        // a picture 100 px wide, pixel x = 99, y = 1 has its alpha at (1 * 100 + 99) * 4 + 3 =
        // 799.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    edge = std::max(edge, int(px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]));
        // Alpha runs from 0 to 255, so a barely visible remainder of up to 4 is still accepted at
        // the border.
        EXPECT_LE(edge, 4) << s << ": the glow reaches the picture's edge";
    }
}

TEST(ContentFiles, EverySongAndCharacterHasItsSprites) {
    auto sprites = GeneratedSprites();
    std::set<std::string> have(sprites.begin(), sprites.end());
    for (const auto& song : ContentFolder::SongFiles()) EXPECT_TRUE(have.count("Artwork/" + song)) << song;
    auto players = ContentFolder::Table(ContentFolder::Resources() / "Configs" / "ConfigPlayers.txt");
    // Row 0 is the header and column 0 completes the sprite name. A line feed at the end of the
    // table would add a row with an empty first column, and the test would then look for
    // "Players/player" and fail.
    for (std::size_t i = 1; i < players.size(); ++i) {
        const std::string base = "Players/player" + players[i][0];
        for (const char* part : {"", "_body", "_wheel", "_crown", "_death", "_trail"})
            EXPECT_TRUE(have.count(base + part)) << base + part;
        EXPECT_TRUE(have.count("Store/player_" + players[i][0])) << players[i][0];
    }
    for (const char* set : {"blue", "yellow", "green", "pink"}) {
        for (const std::string prefix : {"Walls/wall_", "Walls/light_", "Effects/spark_", "Backgrounds/bg_"})
            EXPECT_TRUE(have.count(prefix + set)) << prefix + set;
    }
    for (const char* s : {"Walls/wall_glass", "Walls/wall_fever", "Walls/wall_boss_a", "Tiles/tile_middle",
                          "Tiles/tile_middle_hit", "Tiles/tile_fever", "Items/diamond", "Players/boss", "UI/disc"})
        EXPECT_TRUE(have.count(s)) << s;
}

TEST(ContentFiles, DocumentationListsEverySprite) {
    const std::string doc = ContentFolder::Read(ContentFolder::Docs() / "content.md");
    for (const auto& s : GeneratedSprites()) {
        // per-song and per-character sprites are documented by their pattern
        if (s.rfind("Artwork/", 0) == 0 || s.rfind("Players/player", 0) == 0 || s.rfind("Store/player_", 0) == 0)
            continue;
        // The backticks force a match on the whole name. Without them "Walls/wall_boss" would
        // count as listed as soon as "Walls/wall_boss_a" is.
        EXPECT_NE(doc.find("`" + s + "`"), std::string::npos) << s << " is not listed in docs/content.md";
    }
}

TEST(ContentFiles, EffectSoundsDecodeAndAreAudible) {
    for (const char* name : {"btn_tap", "count_down", "high_score", "player_dead", "popup_show", "claps", "get_gem",
                             "success"}) {
        auto path = ContentFolder::Generated() / "Sounds" / (std::string(name) + ".wav");
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << path;
        // A frame holds one sample for each channel, so one second of stereo at 44100 Hz needs
        // 88200 floats.
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(f, samples.data(), info.frames);
        sf_close(f);
        const double seconds = double(info.frames) / info.samplerate;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 3.0) << name;
        // The peak is taken over all channels. The lower bound catches silent or nearly silent
        // files, the upper one files that reach full scale.
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LT(peak, 0.99f) << name;
    }
}

TEST(ContentFiles, FontsShipWithTheirLicence) {
    for (const char* f : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf", "Fonts/DejaVu-LICENSE.txt"})
        EXPECT_TRUE(fs::exists(ContentFolder::Generated() / f)) << f;
}

}  // namespace
}  // namespace zen::content_test

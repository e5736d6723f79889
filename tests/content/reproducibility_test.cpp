// The content must follow from the description files alone: composing a song again into a fresh
// folder gives the same chart bytes and the same audio.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>

#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

// Returns an empty list when the file cannot be opened; the caller has to tell that apart from a
// good decode.
std::vector<float> DecodeAll(const fs::path& p) {
    SF_INFO info{};
    SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> s(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, s.data(), info.frames);
    sf_close(f);
    return s;
}

TEST(Reproducibility, ASongComposedAgainIsTheSame) {
#ifndef ZEN_SONGGEN
    GTEST_SKIP() << "songgen is not built here";
#else
    const std::string song = ContentFolder::SongFiles().front();
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears leftovers under the same id.
    const fs::path out = fs::temp_directory_path() / ("zen_songgen_repro_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = std::string("'") + ZEN_SONGGEN + "' --songs '" + ContentFolder::SongDescriptions().string() +
                            "' --out '" + out.string() + "' --only " + song + " --jobs 1 > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(ContentFolder::Read(out / "Beats" / (song + ".txt")),
              ContentFolder::Read(ContentFolder::Generated() / "Beats" / (song + ".txt")));
    auto again = DecodeAll(out / "Songs" / (song + ".ogg"));
    auto shipped = DecodeAll(ContentFolder::Generated() / "Songs" / (song + ".ogg"));
    // The loop below indexes both lists with one counter, so their lengths must agree. Two failed
    // decodes would agree too, at length 0, which the next check rules out.
    ASSERT_EQ(again.size(), shipped.size());
    ASSERT_FALSE(again.empty());
    float worst = 0;
    // The chart has to match byte for byte, but the audio is compared sample by sample and may
    // differ by less than 0.001.
    for (std::size_t i = 0; i < again.size(); ++i) worst = std::max(worst, std::abs(again[i] - shipped[i]));
    EXPECT_LT(worst, 1e-3f);
    fs::remove_all(out);
#endif
}

}  // namespace
}  // namespace zen::content_test

// Pictures from outside: a small file that claims a huge picture is refused from its header,
// before any pixel memory is taken; a damaged picture is always reported.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/sprites.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

/// A PNG signature and header chunk for a width x height RGBA picture, then an empty data chunk:
/// what a decoder reads before it allocates the pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    const std::string ihdr = "IHDR" + Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + ihdr + Be32(Crc32(ihdr)) + Be32(0) + "IDAT" +
           Be32(Crc32("IDAT"));
}

TEST(PictureLimits, HugeHeadersAreRefusedBeforeDecoding) {
    const struct {
        std::uint32_t width, height;
        std::size_t cap;
        bool refused;
    } cases[] = {
        {16384, 16384, PngIO::kMaxContentPixels, true},  // 1 GiB of pixels
        {16384, 16384, PngIO::kMaxPicturePixels, true},
        {4097, 4096, PngIO::kMaxPicturePixels, true},
        {65536, 1, PngIO::kMaxPicturePixels, false},  // a long thin picture is within the pixel count
        {1, 1, PngIO::kMaxPicturePixels, false},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(PngIO::Decode(PngHeader(c.width, c.height), c.cap, &why));  // no pixel data: never decodes
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
        EXPECT_EQ(why.find("unsupported picture size") != std::string::npos, c.refused) << c.width << " " << why;
    }
    LogCapture log;
    const std::string huge = PngHeader(16384, 16384);
    EXPECT_EQ(Sprites::FromImageBytes("download", std::vector<std::uint8_t>(huge.begin(), huge.end())), nullptr);
    EXPECT_TRUE(log.Contains("16384 x 16384 is above the limit"));
}

TEST(PictureLimits, ADamagedPictureIsReportedOnceEvenWhereAMissingOneIsQuiet) {
    testing::TempFolder root;
    std::filesystem::create_directories(root / "Artwork");
    std::ofstream(root / "Artwork" / "broken.png", std::ios::binary) << PngHeader(8, 8) << "not pixels";
    Resources::SetRoots({root.path()});
    LogCapture log;
    EXPECT_EQ(Sprites::TryLoad("Artwork/missing"), nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());  // optional and absent: nothing to say
    EXPECT_EQ(Sprites::TryLoad("Artwork/broken"), nullptr);
    EXPECT_EQ(Sprites::TryLoad("Artwork/broken"), nullptr);
    EXPECT_EQ(log.Count("Cannot read PNG " + (root / "Artwork" / "broken.png").string()), 1);
    Resources::ResetRoots();
}

}  // namespace
}  // namespace zen

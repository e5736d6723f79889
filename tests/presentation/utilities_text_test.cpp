/*
 * Checks the pure text and date helpers with tables of inputs and expected strings; no engine or
 * fixture is needed.
 */
#include <gtest/gtest.h>

#include "presentation/utilities.hpp"

namespace zen::test {

// Fractions are cut and negatives count as zero. The form changes at 60, 3600 and 86400 seconds,
// and from a day on minutes and seconds are left out: 11045 is 3 × 3600 + 4 × 60 + 5.
TEST(UtilitiesText, DurationFormats) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},          {7.9, "00:07"},          {59, "00:59"},         {60, "01m 00s"},
        {245, "04m 05s"},      {3600, "1h 00m 00s"},    {11045, "3h 04m 05s"}, {86399, "23h 59m 59s"},
        {86400, "1d 00h"},     {2 * 86400 + 5 * 3600 + 59, "2d 05h"}, {-3, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::GetTimesFormat(c.seconds), c.text) << c.seconds;
}

TEST(UtilitiesText, HoursAndMinutesDropWholeDays) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {{0, "0h 0m"}, {(3600 + 23 * 60 + 45) * 1000LL, "1h 23m"}, {25 * 3600 * 1000LL, "1h 0m"},
                 {59 * 1000, "0h 0m"}, {(23 * 3600 + 59 * 60) * 1000LL, "23h 59m"}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::LongToTime(c.ms), c.text) << c.ms;
}

// The limit counts characters, and the dots come on top of it: 13 letters with limit 12 become 15.
// The accented word is five bytes but three characters, so it stays whole.
TEST(UtilitiesText, SubStringCutsLongTextOnCharacters) {
    const struct {
        const char* in;
        int max;
        const char* out;
    } cases[] = {
        {"", 12, ""},
        {"abcdefghijkl", 12, "abcdefghijkl"},
        {"abcdefghijklm", 12, "abcdefghijkl..."},
        {"short", 3, "sho..."},
        {"\xC3\xA9t\xC3\xA9 song", 3, "\xC3\xA9t\xC3\xA9..."},  // é counts as one character
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::SubString(c.in, c.max), c.out) << c.in;
}

TEST(UtilitiesText, ParametersAndDevicePaths) {
    // Placeholders count from 1, and an empty argument leaves its placeholder standing.
    EXPECT_EQ(Utilities::GetLocalizeParameter("{1} of {2} ({1})", "3", ""), "3 of {2} (3)");
    EXPECT_EQ(Utilities::GetLocalizeParameter("{1}{2}{3}{4}", "a", "b", "", "d"), "ab{3}d");
    EXPECT_EQ(Utilities::ReturnPathDevice("/tmp/a.png"), "file:///tmp/a.png");
    // A file prefix anywhere in the text, not just at its start, keeps it unchanged.
    EXPECT_EQ(Utilities::ReturnPathDevice("x file:///a"), "x file:///a");
}

TEST(UtilitiesText, UnixStampWithoutZone) {
    // 365 days fill 1970, and 3661 seconds are 1 hour, 1 minute and 1 second.
    const DateTime d = Utilities::GetDateTimeFromUnixTimeStamp(86400u * 365 + 3661);
    EXPECT_EQ(d, (DateTime{1971, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(Utilities::GetDateTimeFromUnixTimeStamp(0), (DateTime{1970, 1, 1, 0, 0, 0, 0}));
}

}  // namespace zen::test

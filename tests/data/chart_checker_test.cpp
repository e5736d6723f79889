/*
 * Feeds small inline charts to the chart checker and compares the formatted messages with the
 * expected text. One test holds charts that must pass, the other a table of faulty charts with the
 * full list of messages for each. Both go through the same helper, so the checks cover the
 * wording, the line numbers and the order of the problems as well as their presence.
 */
#include "data/chart_checker.hpp"

#include <gtest/gtest.h>

namespace zen {
namespace {

// "c.txt" is only a label for the messages; the chart itself comes from the string. The order the
// checker reports in is kept, so the comparisons below test that order too.
std::vector<std::string> Check(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& p : ChartChecker::Check(text)) out.push_back(ChartChecker::Format("c.txt", p));
    return out;
}

TEST(ChartChecker, GoodChartHasNoProblems) {
    // The beats lie exactly 0.25 s apart from 0.5 to 1.25, so a gap equal to the minimum must
    // pass. The two crazy beats (type 5) have ordinary beats on both sides, one line ends in CR
    // LF, and the last has no line feed because that would be a problem of its own.
    EXPECT_TRUE(Check("n\ttype\tkey\ttime\n1\t0\t0\t0.5\n2\t5\t2\t0.75\n3\t5\t2\t1.0\n4\t0\t1\t1.25\r\n5\t0\t0\t2").empty());
    EXPECT_TRUE(Check("n\ttype\tkey\ttime\n1\t0\t0\t-1.9\n2\t0\t0\t-1.5").empty());  // the earliest a beat may be
}

TEST(ChartChecker, EveryRuleIsReportedWithItsLine) {
    const struct {
        std::string text;
        // The complete list: a problem too many fails the case just as a missing one does.
        std::vector<std::string> problems;
    } cases[] = {
        {"", {"c.txt:1: empty file: the first line must be a header", "c.txt: 0 beats; a chart needs at least two"}},
        {"1\t0\t0\t0.1\n2\t0\t0\t0.5\n3\t0\t0\t1",
         {"c.txt:1: the first line is a header and is never read, but it looks like a beat"}},
        {"h\n1\t0\t0\t0.5", {"c.txt: 1 beat line(s); a chart needs at least two"}},
        {"h\n1\t0\t0\t0.5\n2\t0\t0\t1\n",
         {"c.txt:4: the file ends with a line feed; the empty last line fails the read"}},
        {"h\n1\t0\t0\t0.5\n\n2\t0\t0\t1", {"c.txt:3: blank line; every line after the header must be a beat"}},
        {"h\n1\t0\t0\t0.5\n2\t0\t1", {"c.txt:3: expected at least 4 tab-separated columns, found 3"}},
        {"h\n1\ta\tb\tc\n2\t0\t0\t1",
         {"c.txt:2: column 2 (beat type) \"a\" is not an integer", "c.txt:2: column 3 (key) \"b\" is not an integer",
          "c.txt:2: column 4 (time) \"c\" is not a number"}},
        {"h\n1\t0\t0\t1\n2\t0\t0\t0.5\n3\t0\t0\t0.6",
         {"c.txt:3: time 0.500 is not after the previous beat's time 1.000",
          "c.txt:4: only 0.100 s after the previous beat; the minimum is 0.250 s"}},
        {"h\n1\t5\t2\t0.5\n2\t0\t0\t1", {"c.txt:2: the first beat may not be of type crazy (5)"}},
        // Beats at or below the character's start (the climb starts 2 s before chart time 0).
        {"h\n1\t0\t0\t-5\n2\t0\t0\t-2.3\n3\t0\t0\t-1.95\n4\t0\t0\t1",
         {"c.txt:2: time -5.000 is too early: the climb starts at -2.000 s and a beat may come at -1.900 s at the "
          "earliest",
          "c.txt:3: time -2.300 is too early: the climb starts at -2.000 s and a beat may come at -1.900 s at the "
          "earliest",
          "c.txt:4: time -1.950 is too early: the climb starts at -2.000 s and a beat may come at -1.900 s at the "
          "earliest"}},
        {"h\n1\t0\t0\t0.5\n2\t0\t0\t1\n3\t5\t2\t1.5\n4\t5\t2\t2",
         {"c.txt:4: fever section reaches the last beat (line 5); the last beat closes the wall before it and may "
          "not be crazy"}},
        // Other lines that fail the read do not hide a fever section at the end.
        {"h\n1\t0\t0\t0.5\n2\tx\t0\t1\n3\t5\t2\t1.5\n",
         {"c.txt:3: column 2 (beat type) \"x\" is not an integer",
          "c.txt:4: fever section reaches the last beat (line 4); the last beat closes the wall before it and may "
          "not be crazy",
          "c.txt:5: the file ends with a line feed; the empty last line fails the read"}},
    };
    // The cases have no names, so a failure prints the chart text to tell which one it was.
    for (const auto& c : cases) EXPECT_EQ(Check(c.text), c.problems) << c.text;
}

}  // namespace
}  // namespace zen

/*
 * Turns a chart's text into a list of problems in several passes, so that one run reports more
 * than the first fault it meets. The first pass splits lines and columns and keeps the beats whose
 * three numbers convert. The next passes compare those beats with each other and with the time
 * limits, so they must come after it. The closing passes also go back to the raw lines, and a
 * stable sort then puts the problems in file order.
 */
#include "data/chart_checker.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "data/enumerations.hpp"
#include "data/handle_text_file.hpp"
#include "data/number_text.hpp"
#include "platform/core/visible_text.hpp"
#include "platform/storage/text_fields.hpp"

namespace zen {
namespace {

// Three decimals, so 0.25 gives "0.250"; snprintf cuts longer output to 31 characters.
std::string Seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

struct Beat {
    int line;
    int type;
    float time;
};

}  // namespace

std::vector<ChartProblem> ChartChecker::Check(std::string_view text) {
    std::vector<ChartProblem> problems;
    auto add = [&](int line, std::string message) { problems.push_back({line, std::move(message)}); };
    if (text.empty()) {
        add(1, "empty file: the first line must be a header");
        add(0, "0 beats; a chart needs at least two");
        return problems;
    }
    const auto lines = TextFields::Split(text, '\n');
    {
        const auto cols = TextFields::Split(lines[0], '\t');
        // All three number columns must convert, so ordinary header words pass while a chart that
        // starts straight with a beat is reported.
        if (cols.size() >= 4 && NumberText::ParseInt32(cols[1]) && NumberText::ParseInt32(cols[2]) &&
            NumberText::ParseFloat(cols[3]))
            add(1, "the first line is a header and is never read, but it looks like a beat");
    }
    std::vector<Beat> beats;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view line = lines[i];
        if (line.empty() || line == "\r") {
            // A header, one beat and a final line feed split into three pieces, the last one
            // empty; there i is 2 and i + 1 equals the size.
            add(lineNo, i + 1 == lines.size() ? "the file ends with a line feed; the empty last line fails the read"
                                               : "blank line; every line after the header must be a beat");
            continue;
        }
        const auto cols = TextFields::Split(line, '\t');
        if (cols.size() < 4) {
            add(lineNo, "expected at least 4 tab-separated columns, found " + std::to_string(cols.size()));
            continue;
        }
        auto type = NumberText::ParseInt32(cols[1]);
        auto key = NumberText::ParseInt32(cols[2]);
        auto time = NumberText::ParseFloat(cols[3]);
        if (!type) add(lineNo, "column 2 (beat type) \"" + VisibleText::Escape(cols[1]) + "\" is not an integer");
        if (!key) add(lineNo, "column 3 (key) \"" + VisibleText::Escape(cols[2]) + "\" is not an integer");
        if (!time)
            add(lineNo, "column 4 (time) \"" + VisibleText::Escape(NumberText::Trim(cols[3])) + "\" is not a number");
        // The key is tested but not kept. A line with a bad column drops out here, so the spacing
        // check compares the beats on either side of it.
        if (!type || !key || !time) continue;
        beats.push_back({lineNo, *type, *time});
    }

    for (std::size_t k = 1; k < beats.size(); ++k) {
        // Float rounding can bring a valid gap just under the limit: 0.1 and 0.35 stored as floats
        // differ by about 0.24999999, which the 1e-6 tolerance lets pass.
        const double prev = beats[k - 1].time, now = beats[k].time;
        if (now <= prev)
            add(beats[k].line, "time " + Seconds(now) + " is not after the previous beat's time " + Seconds(prev));
        else if (now - prev < kMinimumSpacing - 1e-6)
            add(beats[k].line, "only " + Seconds(now - prev) + " s after the previous beat; the minimum is 0.250 s");
    }
    for (const Beat& b : beats)
        if (b.time < kEarliestBeat - 1e-6)
            add(b.line, "time " + Seconds(b.time) + " is too early: the climb starts at " + Seconds(-kLeadIn) +
                            " s and a beat may come at " + Seconds(kEarliestBeat) + " s at the earliest");
    const int crazy = static_cast<int>(TypeTile::crazy);
    if (!beats.empty() && beats.front().line == 2 && beats.front().type == crazy)
        add(2, "the first beat may not be of type crazy (5)");
    // Judged when the file's last beat line was read, even if other lines were not.
    int lastBeatLine = 0;
    // The test comes before the decrement, so i runs from the last index down to 1 and never
    // reaches the header at 0.
    for (std::size_t i = lines.size(); i-- > 1;)
        if (!lines[i].empty() && lines[i] != "\r") {
            lastBeatLine = static_cast<int>(i) + 1;
            break;
        }
    if (beats.size() >= 2 && beats.back().line == lastBeatLine && beats.back().type == crazy) {
        std::size_t start = beats.size() - 1;
        while (start > 0 && beats[start - 1].type == crazy) --start;
        add(beats[start].line, "fever section reaches the last beat (line " + std::to_string(beats.back().line) +
                                   "); the last beat closes the wall before it and may not be crazy");
    }
    int beatLines = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i] != "\r") ++beatLines;
    // Counts lines, not converted beats: two malformed lines get their own messages but not this
    // one.
    if (beatLines < static_cast<int>(HandleTextFile::kMinBeats)) add(0, std::to_string(beatLines) + " beat line(s); a chart needs at least two");
    // File order, whole-chart problems last.
    std::stable_sort(problems.begin(), problems.end(), [](const ChartProblem& a, const ChartProblem& b) {
        const int la = a.line > 0 ? a.line : INT32_MAX, lb = b.line > 0 ? b.line : INT32_MAX;
        return la < lb;
    });
    return problems;
}

std::string ChartChecker::Format(std::string_view file, const ChartProblem& p) {
    const std::string name = VisibleText::Escape(file);
    if (p.line <= 0) return name + ": " + p.message;
    return name + ":" + std::to_string(p.line) + ": " + p.message;
}

}  // namespace zen

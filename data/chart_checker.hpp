#pragma once
// Checks a beat chart against the rules the game relies on: a header line, at least two beats, four
// columns with numbers in columns 2-4, strictly rising times at least 0.25 s apart, no blank line and
// no final line feed, a first beat that is not crazy, no beat before the lead-in, and no fever section
// running into the last beat.
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct ChartProblem {
    int line = 0;  // 1-based line of the file; 0 for the chart as a whole
    std::string message;
};

class ChartChecker {
public:
    static constexpr double kMinimumSpacing = 0.25;  // seconds between consecutive beats
    /// Seconds of climbing before chart time 0 on a run's first pass (the game's timeDelay): a beat
    /// at minus this lies at the character's start height.
    static constexpr double kLeadIn = 2.0;
    /// The earliest time a beat may have: its wall reaches below the beat's height (spaceTileBottom),
    /// so a beat right at the start puts the character inside its wall. 0.1 s covers a 0.5-unit
    /// margin down to a climb of 5 units per second (the shipped songs need 0.04 s).
    static constexpr double kEarliestBeat = -kLeadIn + 0.1;

    static std::vector<ChartProblem> Check(std::string_view text);
    /// "file:line: message" (or "file: message" for the whole chart).
    static std::string Format(std::string_view file, const ChartProblem& problem);
};

}  // namespace zen

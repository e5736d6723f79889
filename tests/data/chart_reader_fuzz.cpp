// libFuzzer target: the beat-chart parser and the chart checker over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/chart_checker.hpp"
#include "data/enumerations.hpp"
#include "data/handle_text_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    auto chart = zen::HandleTextFile::ParseChart(text, "Beats/fuzz", &reason);
    if (chart) {
        // Complete parallel arrays or nothing.
        if (chart->beatsArray.size() != chart->typeBeatsArray.size() ||
            chart->beatsArray.size() != chart->typeKeysArray.size() || chart->beatsArray.size() < 2)
            __builtin_trap();
    } else if (reason.empty()) {
        __builtin_trap();
    }
    // The checker must flag every chart the game refuses to read ...
    const auto problems = zen::ChartChecker::Check(text);
    if (!chart && problems.empty()) __builtin_trap();
    // ... and a chart it passes must read and be playable: rising beats far enough apart, none
    // before the climb starts, no fever at either end.
    if (problems.empty()) {
        const auto& t = chart->beatsArray;
        const auto& type = chart->typeBeatsArray;
        if (t.front() < zen::ChartChecker::kEarliestBeat - 1e-6) __builtin_trap();
        if (type.front() == zen::TypeTile::crazy || type.back() == zen::TypeTile::crazy) __builtin_trap();
        for (std::size_t i = 1; i < t.size(); ++i)
            if (!(double(t[i]) - double(t[i - 1]) >= zen::ChartChecker::kMinimumSpacing - 1e-6)) __builtin_trap();
    }
    return 0;
}

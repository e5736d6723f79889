// libFuzzer target: the beat-chart parser and the chart checker over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/chart_checker.hpp"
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
    // The checker must flag every chart the game refuses to read.
    const auto problems = zen::ChartChecker::Check(text);
    if (!chart && problems.empty()) __builtin_trap();
    return 0;
}

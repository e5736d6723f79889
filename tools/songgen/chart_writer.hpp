// Writes a beat chart as the game reads it: tab-separated, one header line, one line per beat,
// '.' decimals, no blank lines and no line feed after the last line.
#pragma once

#include <string>
#include <vector>

#include "tools/songgen/score.hpp"

namespace zen::tools {

class ChartWriter {
public:
    static std::string Format(const std::vector<ChartBeat>& beats);
};

}  // namespace zen::tools

#include "tools/songgen/chart_writer.hpp"

#include <cmath>
#include <cstdio>

namespace zen::tools {

std::string ChartWriter::Format(const std::vector<ChartBeat>& beats) {
    std::string out = "index\ttype\tkey\ttime";
    char line[96];
    for (std::size_t i = 0; i < beats.size(); ++i) {
        // Milliseconds as integers, printed by hand, so the text never depends on a locale.
        long long ms = std::llround(beats[i].time * 1000.0);
        std::snprintf(line, sizeof line, "\n%zu\t%d\t%d\t%lld.%03lld", i, beats[i].type, beats[i].key, ms / 1000,
                      ms % 1000);
        out += line;
    }
    return out;
}

}  // namespace zen::tools

#pragma once
// Reads a song's beat chart ("Beats/" + file name), and the saved song library and daily-challenge
// texts. A chart is tab-separated, one header line, then one beat per line: column 2 the beat type,
// column 3 the key, column 4 the time in seconds. A read either gives complete parallel arrays or
// nothing, with a reason naming the chart and the line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/enumerations.hpp"

namespace zen {

struct ChartData {
    std::vector<float> beatsArray;           // seconds of song time
    /// As written in the chart: a value outside the enumeration is kept as it is.
    std::vector<TypeTile> typeBeatsArray;
    std::vector<TypeKeyBeat> typeKeysArray;
};

class HandleTextFile {
public:
    static constexpr const char* kBeatsFolder = "Beats/";
    static constexpr const char* kSongsResource = "SongsDataJson";
    static constexpr const char* kSongsFileName = "SongsDataJson.txt";
    static constexpr const char* kDailyChallengeResource = "DailyChallenge";
    /// The shortest playable chart: a run's length comes from the second-to-last beat.
    static constexpr std::size_t kMinBeats = 2;

    static std::optional<std::vector<float>> ReadFileBeat(std::string_view nameSong, std::string* reason = nullptr);
    static std::optional<std::vector<TypeTile>> ReadFileTypeBeat(std::string_view nameSong,
                                                                 std::string* reason = nullptr);
    static std::optional<std::vector<TypeKeyBeat>> ReadFileKeyBeat(std::string_view nameSong,
                                                                   std::string* reason = nullptr);
    /// All three columns from one reading of the chart.
    static std::optional<ChartData> ReadChart(std::string_view nameSong, std::string* reason = nullptr);

    /// The parse behind the reads. Fails on a line with fewer than four columns (blank lines and the
    /// empty line after a final line feed included), on a column that is not a number, on fewer
    /// than two beats and on a first beat of type crazy (5). `chartName` starts every reason.
    static std::optional<ChartData> ParseChart(std::string_view text, std::string_view chartName,
                                               std::string* reason = nullptr);

    /// The songs file in the persistent data folder.
    static std::string PathSongData();
    /// The songs JSON: the songs file when it exists, else the "SongsDataJson" resource; empty text
    /// (with an error line) when neither can be read.
    static std::string ReadString();
    /// Replaces the songs file's content (written to a temporary file first, then renamed).
    static bool WriteString(std::string_view text);
    /// The "DailyChallenge" resource's text; empty (with an error line) when missing.
    static std::string ReadDailyChallenge();
};

}  // namespace zen

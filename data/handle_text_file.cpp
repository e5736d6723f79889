/*
 * Turns chart text into three parallel arrays and moves the song library between its saved file
 * and memory. The ReadFile methods go through ReadChart, which loads the resource and hands it to
 * ParseChart, where the validation takes place. The library is read from the saved copy first and
 * from the shipped resource second, while WriteString changes only the saved copy.
 */
#include "data/handle_text_file.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/enumerations.hpp"
#include "data/file_utilities.hpp"
#include "data/number_text.hpp"
#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/visible_text.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/text_fields.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

std::string Visible(std::string_view s) { return VisibleText::Escape(s); }

// Fills the reason only if the caller asked for one; the parsing code returns its own empty result
// afterwards.
bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

}  // namespace

// Stops at the first bad line and drops everything read so far, so a caller never receives a
// partial chart.
std::optional<ChartData> HandleTextFile::ParseChart(std::string_view text, std::string_view chartName,
                                                    std::string* reason) {
    ChartData chart;
    const std::string name(chartName);
    // Finds the end of the header. Text without a line feed has no beat lines, skips the loop and
    // fails the minimum-beats test with 0 beats.
    std::size_t pos = text.find('\n');
    int fileLine = 1;
    // Every line after the header, split on line feed only (a carriage return stays in the last column).
    while (pos != std::string_view::npos) {
        const std::size_t start = pos + 1;
        // From here pos marks the end of the current line. For "h\na\t0\t0\t1.5" it starts at 1,
        // start becomes 2, and the search finds nothing, so the line is the whole remainder and
        // the loop ends after handling it.
        pos = text.find('\n', start);
        const std::string_view line =
            text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        ++fileLine;
        const std::string where = name + " line " + std::to_string(fileLine) + ": ";
        const auto cols = TextFields::Split(line, '\t');
        // Further columns are tolerated and ignored, and the content of column 1 is never looked
        // at.
        if (cols.size() < 4) {
            // No further line feed means that the empty line is the tail after a final one;
            // otherwise it is a blank line within the chart. A lone carriage return counts as
            // empty, as in files with Windows line ends.
            Fail(reason, where + (line.empty() || line == "\r"
                                      ? std::string(pos == std::string_view::npos
                                                        ? "empty last line (the chart must not end with a line feed)"
                                                        : "blank line")
                                      : "expected 4 tab-separated columns, found " + std::to_string(cols.size())));
            return std::nullopt;
        }
        auto type = NumberText::ParseInt32(cols[1]);
        if (!type) {
            Fail(reason, where + "beat type \"" + Visible(cols[1]) + "\" is not an integer");
            return std::nullopt;
        }
        auto key = NumberText::ParseInt32(cols[2]);
        if (!key) {
            Fail(reason, where + "key \"" + Visible(cols[2]) + "\" is not an integer");
            return std::nullopt;
        }
        auto time = NumberText::ParseFloat(cols[3]);
        if (!time) {
            Fail(reason, where + "time \"" + Visible(cols[3]) + "\" is not a number");
            return std::nullopt;
        }
        // Appending only after all three columns have parsed keeps the arrays equally long, so one
        // index describes one beat. The casts keep unlisted numbers: a 9 in column 2 stays 9.
        chart.typeBeatsArray.push_back(static_cast<TypeTile>(*type));
        chart.typeKeysArray.push_back(static_cast<TypeKeyBeat>(*key));
        chart.beatsArray.push_back(*time);
    }
    // A run takes its length from the second-to-last beat and finds a fever start by looking at the
    // beat before, so shorter charts or a crazy first beat cannot be played.
    if (chart.beatsArray.size() < kMinBeats) {
        Fail(reason, name + ": " + std::to_string(chart.beatsArray.size()) +
                         " beat(s); a chart needs at least two");
        return std::nullopt;
    }
    // front() needs a non-empty array, which the length test above guarantees.
    if (chart.typeBeatsArray.front() == TypeTile::crazy) {
        Fail(reason, name + " line 2: the first beat may not be of type crazy (5)");
        return std::nullopt;
    }
    return chart;
}

std::optional<ChartData> HandleTextFile::ReadChart(std::string_view nameSong, std::string* reason) {
    // The full resource path also serves as the chart name, so load and parse reasons both start
    // with "Beats/" and the song.
    const std::string path = std::string(kBeatsFolder) + std::string(nameSong);
    std::string why;
    auto text = Resources::TryLoadText(path, &why);
    if (!text) {
        Fail(reason, path + ": " + (why == "not found" ? "chart not found" : Visible(why)));
        return std::nullopt;
    }
    return ParseChart(*text, path, reason);
}

// Loads and parses the whole chart and keeps one column, so a bad value in another column fails
// this call too. Code that needs several columns does the work once with ReadChart.
std::optional<std::vector<float>> HandleTextFile::ReadFileBeat(std::string_view nameSong, std::string* reason) {
    auto chart = ReadChart(nameSong, reason);
    if (!chart) return std::nullopt;
    return std::move(chart->beatsArray);
}

std::optional<std::vector<TypeTile>> HandleTextFile::ReadFileTypeBeat(std::string_view nameSong,
                                                                      std::string* reason) {
    auto chart = ReadChart(nameSong, reason);
    if (!chart) return std::nullopt;
    return std::move(chart->typeBeatsArray);
}

std::optional<std::vector<TypeKeyBeat>> HandleTextFile::ReadFileKeyBeat(std::string_view nameSong,
                                                                        std::string* reason) {
    auto chart = ReadChart(nameSong, reason);
    if (!chart) return std::nullopt;
    return std::move(chart->typeKeysArray);
}

std::string HandleTextFile::PathSongData() { return (AppPaths::PersistentDataPath() / kSongsFileName).string(); }

std::string HandleTextFile::ReadString() {
    const fs::path file = PathSongData();
    std::error_code ec;
    // exists follows links and says no for one whose target is gone. The second test sends that
    // case into the read attempt, so it is logged rather than passed over silently.
    if (fs::exists(file, ec) || fs::is_symlink(file, ec)) {
        std::string why;
        // The test is on the optional, not on the text: a saved file that reads as empty is
        // returned as empty, without falling back to the resource.
        if (auto text = BoundedFile::Read(file, BoundedFile::kMaxSongsFileBytes, &why, AppPaths::PersistentDataPath()))
            return *text;
        LogError("Cannot read " + file.string() + " (" + why + "); the shipped song library is used");
    }
    if (auto text = Resources::LoadText(kSongsResource)) return *text;
    return {};
}

bool HandleTextFile::WriteString(std::string_view text) {
    // A view of the caller's characters, not a copy; it is used only during the save call below.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // PathSongData has already put the data folder in front, so the variant that takes an absolute
    // path fits here.
    return Corvella::Utils::FileUtilities::SaveFileOtherThread(bytes, PathSongData()).has_value();
}

std::string HandleTextFile::ReadDailyChallenge() {
    if (auto text = Resources::LoadText(kDailyChallengeResource)) return *text;
    return {};
}

}  // namespace zen

#pragma once
// A drive script: one step a line, "#" starts a comment, blank lines are skipped, words are split
// at blanks and "double quotes" keep blanks inside a word. Reading checks every line's form (verb,
// number of words, keywords, numbers), so a script with a typo fails before anything runs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/drive/drive_step.hpp"

namespace zen::app {

class DriveScript {
public:
    /// Default timeout of the wait-… steps, seconds of game time.
    static constexpr double kDefaultTimeout = 30;

    /// `baseDir` resolves relative file names of steps (remote-config files). None with
    /// "LINE: reason" in *error when a line does not read.
    static std::optional<DriveScript> Parse(std::string_view text, const std::filesystem::path& baseDir,
                                            std::string* error);
    /// Elapsed time as the clock step writes it: "25h", "30m", "2d", "90s" (any whole or decimal
    /// number, optionally negative). None otherwise.
    static std::optional<double> ParseDurationSeconds(std::string_view text);
    /// The step list with one example, for --help and the README.
    static const char* Help();

    const std::vector<DriveStep>& steps() const { return steps_; }
    bool HasVerb(std::string_view verb) const;

private:
    std::vector<DriveStep> steps_;
};

}  // namespace zen::app

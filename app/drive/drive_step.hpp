#pragma once
// One line of a drive script: its verb and its words, checked for form when the script is read.
#include <string>
#include <vector>

namespace zen::app {

struct DriveStep {
    int line = 0;                    // 1-based line in the script
    std::string verb;                // "wait", "click", "expect", ...
    std::vector<std::string> args;   // the words after the verb, quotes removed
    /// Seconds of game time for wait, wait-scene, wait-active, wait-gone (timeouts included).
    double seconds = 0;
};

}  // namespace zen::app

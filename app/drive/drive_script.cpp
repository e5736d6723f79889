/*
 * Turns the text of a drive script into a list of steps, or into one error with its line number;
 * nothing is run here. Parse cuts the text into lines, SplitWords cuts a line into words, and
 * Check tests the words against the form of their verb. Check also edits the step it is given: it
 * fills in seconds for steps that wait or listen, and replaces a remote-config file name by an
 * absolute path. Other arguments stay as text, even where Check has parsed them to see that they
 * read.
 */
#include "app/drive/drive_script.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <system_error>

#include "app/drive/object_path.hpp"
#include "game/auto_player.hpp"
#include "platform/core/date_time.hpp"
#include "platform/input/key_names.hpp"

namespace zen::app {
namespace fs = std::filesystem;

namespace {

// Quotes switch blanks off rather than delimit a word, so ab"c d"e gives the one word abc de.
// There is no escape for a quote inside a word. On failure the words found so far stay in the
// output, and why must not be null.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string* why) {
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            // Marking the word as begun here lets "" yield an empty word, which blanks alone would
            // not.
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            // With a word already begun the # is kept, so scroller/#3 survives; a word that starts
            // with # has to be quoted.
            break;  // a comment runs to the end of the line
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Carriage returns count as blanks, so files with CRLF endings read the same. The
            // clear is needed because a moved-from string has unspecified contents.
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        *why = "a quote is not closed";
        return false;
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}

// Accepts a number only if it fills the whole text: 5s stops at the s and is refused, as is a
// leading plus or blank. from_chars ignores the locale, so the decimal mark is a point everywhere.
std::optional<double> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads inf and nan, which would pass as timeouts or distances without the
    // finite test.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads into a wider type and then tests the range: 2147483647 passes, 2147483648 does not. Text
// such as 1.5 fails because parsing stops at the point.
bool IsInt32(std::string_view s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && v >= INT32_MIN && v <= INT32_MAX;
}

// Parse looks a verb up here before it calls Check, so a new verb needs both an entry in this set
// and a branch in Check; with just one of them it is reported as unknown.
const std::set<std::string> kVerbs = {
    "wait",   "wait-scene", "wait-active", "wait-gone",     "click",       "drag",        "tap",         "key",
    "player", "clock",      "set-pref",    "ads",           "signin",      "remote-config", "restart",   "screenshot",
    "dump",   "expect",     "expect-pref", "expect-event",  "expect-notice", "type",      "drop",
    "expect-file", "window", "run-mark", "expect-run", "expect-sync", "expect-sound"};

/// Checks one step's words; returns the reason it does not read, or empty.
std::string Check(DriveStep& s, const fs::path& baseDir) {
    // The branches test the word count before they index into a, so an argument is not read when
    // it is absent. The reference follows later changes to s.args, while n keeps the count at
    // entry.
    const auto& a = s.args;
    const std::size_t n = a.size();
    auto count = [&](std::size_t lo, std::size_t hi) -> std::string {
        if (n >= lo && n <= hi) return {};
        return s.verb + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
               " word(s), got " + std::to_string(n);
    };
    auto path = [&](const std::string& text) -> std::string {
        std::string why;
        return ObjectPath::Parse(text, &why) ? std::string() : why;
    };
    // Reads an optional timeout at word i. wait-gone popup 5 gives 5 seconds, wait-gone popup
    // gives kDefaultTimeout, and 0 is accepted.
    auto timeout = [&](std::size_t i) -> std::string {
        s.seconds = DriveScript::kDefaultTimeout;
        if (n <= i) return {};
        const auto t = Number(a[i]);
        if (!t || *t < 0) return "the timeout must be seconds, got \"" + a[i] + "\"";
        s.seconds = *t;
        return {};
    };
    const std::string& v = s.verb;
    if (v == "wait") {
        if (auto e = count(1, 1); !e.empty()) return e;
        const auto t = Number(a[0]);
        if (!t || *t < 0) return "wait takes seconds of game time, got \"" + a[0] + "\"";
        s.seconds = *t;
        return {};
    }
    if (v == "wait-scene") {
        if (auto e = count(1, 2); !e.empty()) return e;
        return timeout(1);
    }
    if (v == "wait-active" || v == "wait-gone") {
        if (auto e = count(1, 2); !e.empty()) return e;
        if (auto e = path(a[0]); !e.empty()) return e;
        return timeout(1);
    }
    if (v == "click") {
        if (auto e = count(1, 1); !e.empty()) return e;
        return path(a[0]);
    }
    if (v == "drag") {
        if (auto e = count(3, 3); !e.empty()) return e;
        if (auto e = path(a[0]); !e.empty()) return e;
        if (!Number(a[1]) || !Number(a[2])) return "drag takes PATH DX DY (canvas units)";
        return {};
    }
    if (v == "tap" || v == "restart" || v == "run-mark") return count(0, 0);
    if (v == "window") {
        if (auto e = count(1, 1); !e.empty()) return e;
        if (a[0] != "focus-lost" && a[0] != "focus-gained" && a[0] != "minimised" && a[0] != "restored")
            return "window takes focus-lost, focus-gained, minimised or restored, got \"" + a[0] + "\"";
        return {};
    }
    if (v == "expect-run") {
        if (auto e = count(1, 1); !e.empty()) return e;
        if (a[0] != "held" && a[0] != "on") return "expect-run takes held or on, got \"" + a[0] + "\"";
        return {};
    }
    if (v == "expect-sync") {
        if (auto e = count(1, 1); !e.empty()) return e;
        // The value is a tolerance rather than a time to run, so it is checked but not stored in
        // seconds.
        const auto t = Number(a[0]);
        if (!t || *t < 0) return "expect-sync takes milliseconds, got \"" + a[0] + "\"";
        return {};
    }
    if (v == "expect-sound") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (a[0] != "audible" && a[0] != "silent") return "expect-sound takes audible or silent, got \"" + a[0] + "\"";
        const auto t = Number(a[1]);
        if (!t || *t <= 0) return "expect-sound listens for seconds of game time, got \"" + a[1] + "\"";
        s.seconds = *t;
        return {};
    }
    if (v == "type" || v == "drop") return count(1, 1);
    if (v == "key") {
        if (auto e = count(1, 1); !e.empty()) return e;
        if (!KeyNames::Parse(a[0]))
            return "key takes a key name (escape, space, enter, f11, a-z, 0-9, left ...), got \"" + a[0] + "\"";
        return {};
    }
    if (v == "player") {
        if (auto e = count(1, 1); !e.empty()) return e;
        // A throwaway player serves as the syntax check; the step keeps the text and the parsed
        // result is dropped.
        AutoPlayer p;
        if (!p.Parse(a[0])) return "player takes perfect, none, offset:SECONDS or taps:T1,T2,..., got \"" + a[0] + "\"";
        return {};
    }
    if (v == "clock") {
        if (auto e = count(2, 2); !e.empty()) return e;
        if (a[0] == "set") {
            if (!DateTime::ParseSeconds(a[1])) return "clock set takes \"YYYY-MM-DD HH:MM:SS\", got \"" + a[1] + "\"";
            return {};
        }
        if (a[0] == "advance") {
            // The test is on whether a value came back, not on its sign, so -1h reads too.
            if (!DriveScript::ParseDurationSeconds(a[1])) return "clock advance takes 25h, 30m, 2d or 90s, got \"" + a[1] + "\"";
            return {};
        }
        return "clock takes set or advance, got \"" + a[0] + "\"";
    }
    if (v == "set-pref") {
        if (auto e = count(3, 3); !e.empty()) return e;
        // The kind word decides how the value is checked: 2.5 reads as float and as text but not
        // as int.
        if (a[1] == "int") return IsInt32(a[2]) ? std::string() : "set-pref int needs a whole number, got \"" + a[2] + "\"";
        if (a[1] == "float") return Number(a[2]) ? std::string() : "set-pref float needs a number, got \"" + a[2] + "\"";
        if (a[1] == "text") return {};
        return "set-pref takes KEY int|float|text VALUE";
    }
    if (v == "ads") {
        if (n == 2 && a[0] == "rewarded" && (a[1] == "yes" || a[1] == "no")) return {};
        if (n == 1 && (a[0] == "watch" || a[0] == "close" || a[0] == "fail")) return {};
        return "ads takes rewarded yes|no, watch, close or fail";
    }
    if (v == "signin") {
        if (n == 1 && (a[0] == "yes" || a[0] == "no")) return {};
        return "signin takes yes or no";
    }
    if (v == "remote-config") {
        if (auto e = count(1, 1); !e.empty()) return e;
        if (a[0] == "fail" || a[0] == "cancel" || a[0] == "throttle") return {};
        if (fs::path(a[0]).extension() != ".json") return "remote-config takes FILE.json, fail, cancel or throttle";
        // A relative name is resolved against baseDir, and the file has to exist when the script
        // is read, not just when the step runs.
        fs::path file = fs::path(a[0]).is_absolute() ? fs::path(a[0]) : baseDir / a[0];
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return "remote-config file " + file.string() + " does not exist";
        // The rewritten words put the keyword file first, which keeps a file step apart from fail,
        // cancel and throttle. The old a[0] is gone after this, so the assignment has to follow
        // its last use.
        s.args = {"file", fs::absolute(file, ec).lexically_normal().string()};
        return {};
    }
    if (v == "screenshot") {
        if (auto e = count(1, 1); !e.empty()) return e;
        if (fs::path(a[0]).extension() != ".png") return "screenshot takes FILE.png";
        return {};
    }
    if (v == "dump") return count(1, 1);
    if (v == "expect") {
        if (n < 2) return "expect takes PATH text|active|inactive|interactable [VALUE]";
        if (auto e = path(a[0]); !e.empty()) return e;
        if (a[1] == "text") return count(3, 3);
        if (a[1] == "active" || a[1] == "inactive") return count(2, 2);
        if (a[1] == "interactable") {
            if (auto e = count(2, 3); !e.empty()) return e;
            if (n == 3 && a[2] != "yes" && a[2] != "no" && a[2] != "true" && a[2] != "false")
                return "expect interactable takes yes, no, true or false";
            return {};
        }
        return "expect takes text, active, inactive or interactable, got \"" + a[1] + "\"";
    }
    if (v == "expect-pref") return count(2, 2);
    if (v == "expect-event") {
        if (auto e = count(1, 2); !e.empty()) return e;
        // An empty word has no equals sign, so the first test ends the check before front() is
        // called on it. level=3 and level= pass, =3 does not.
        if (n == 2 && (a[1].find('=') == std::string::npos || a[1].front() == '='))
            return "expect-event takes NAME [PARAM=VALUE]";
        return {};
    }
    if (v == "expect-notice") return count(1, 1);
    if (v == "expect-file") {
        if (auto e = count(2, 2); !e.empty()) return e;
        // Only inside the run's own data folder.
        const fs::path rel = fs::path(a[0]).lexically_normal();
        // Normalising first exposes climbs hidden in the middle: saves/../../x becomes ../x and is
        // refused, while saves/../x becomes x and passes. The step keeps the path as written.
        if (rel.empty() || rel.is_absolute() || *rel.begin() == "..")
            return "expect-file takes a path inside the data folder, got \"" + a[0] + "\"";
        if (a[1] != "present" && a[1] != "absent") return "expect-file takes PATH present|absent";
        return {};
    }
    return "unknown step \"" + v + "\"";
}

}  // namespace

// Splits off the last character as the unit and scales the rest: 25h is 25 * 3600 = 90000 seconds,
// 1.5h is 5400 and -30m is -1800. Units are lower case, and a bare number is refused because its
// last digit is not a unit.
std::optional<double> DriveScript::ParseDurationSeconds(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    double unit = 0;
    switch (text.back()) {
        case 's': unit = 1; break;
        case 'm': unit = 60; break;
        case 'h': unit = 3600; break;
        case 'd': unit = 86400; break;
        default: return std::nullopt;
    }
    const auto v = Number(text.substr(0, text.size() - 1));
    if (!v) return std::nullopt;
    return *v * unit;
}

// Stops at the first line that does not read and returns no partial script. error may be null, in
// which case the reason is lost.
std::optional<DriveScript> DriveScript::Parse(std::string_view text, const fs::path& baseDir, std::string* error) {
    DriveScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // pos may equal the size: that covers an empty text and the empty piece after a final newline,
    // and substr allows it. The break below ends the loop on a line without a newline.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, &why)) {
            if (error) *error = std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        if (!words.empty()) {
            DriveStep step;
            step.line = lineNo;
            step.verb = words.front();
            step.args.assign(words.begin() + 1, words.end());
            // An empty why means the step reads. Check has to run before the step is moved into
            // the list because it fills in fields of it.
            why = kVerbs.count(step.verb) ? Check(step, baseDir) : "unknown step \"" + step.verb + "\"";
            if (!why.empty()) {
                if (error) *error = std::to_string(lineNo) + ": " + why;
                return std::nullopt;
            }
            script.steps_.push_back(std::move(step));
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return script;
}

bool DriveScript::HasVerb(std::string_view verb) const {
    for (const auto& s : steps_)
        if (s.verb == verb) return true;
    return false;
}

const char* DriveScript::Help() {
    // This text has to be kept in step with kVerbs and Check by hand. A closing parenthesis
    // directly followed by a double quote would end the raw string early.
    return R"(Script steps, one a line ("#" starts a comment; words with blanks go in "double quotes"):
  wait S                          run S seconds of game time
  wait-scene NAME [TIMEOUT]       until scene NAME is loaded and the loader's cover is gone
  wait-active PATH [TIMEOUT]      until an active object matches PATH (timeouts: 30 s of game time)
  wait-gone PATH [TIMEOUT]        until no active object matches PATH
  click PATH                      a pointer press and release at the centre of the object, through input
  drag PATH DX DY                 press on the object, move by DX, DY canvas units (y up), release
  tap                             a tap at the centre of the screen
  type TEXT                       text typed on the keyboard (into the focused text field)
  drop FILE                       a file dropped on the window
  key NAME                        a key press (escape, space, enter, f11, a-z, 0-9, left ...)
  player perfect|none|offset:S|taps:T1,T2,...   the automatic player takes the taps of runs from here on
  clock set "YYYY-MM-DD HH:MM:SS" the wall clock (local time) from now on; it runs on with game time
  clock advance 25h|30m|2d|90s    moves the wall clock on by elapsed time
  set-pref KEY int|float|text VALUE   writes the store (before the first wait: before start-up)
  ads rewarded yes|no             whether a rewarded video is ready
  ads watch|close|fail            the open video: watched to the end, closed early, failed to show
  signin yes|no                   the answer of the next games-service sign-in
  remote-config FILE.json|fail|cancel|throttle   the answer of the next remote-configuration fetch
  restart                         quit as the application does and launch again on the same data
  screenshot FILE.png             the frame as drawn
  dump NAME                       a snapshot under "dumps"[NAME] of the JSON output
  expect PATH text VALUE | active | inactive | interactable [yes|no]
  expect-pref KEY VALUE           expect-event NAME [PARAM=VALUE]     expect-notice KEY
  expect-file PATH present|absent a file of the run's data folder (PATH relative to it)
  window focus-lost|focus-gained|minimised|restored   what the desktop does to the window
  run-mark                        notes the run's climb, heard music position and score; sync is measured from here
  expect-run held|on              since the mark: nothing moved (held) or climb and music went on (on)
  expect-sync MS                  the heard beats since the mark kept within MS milliseconds of the climb
  expect-sound audible|silent S   listens S seconds of game time: something is heard / nothing is
PATH: names separated by "/", each matched at any depth below the previous one, in drawing order;
"name[K]" takes the K-th match (0 is the first); "#N" the list cell of data index N:
  scroller/#3/playGameBtn
Example:
  set-pref Diamond int 500
  clock set "2026-03-28 23:59:00"
  wait 5
  click playGameBtn
  wait-active tapToStart 10
  tap
  expect-pref Diamond 500
Exit codes: 0 all steps held, 1 a step failed, 2 the script or an option is bad.)";
}

}  // namespace zen::app

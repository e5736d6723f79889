/*
 * Reads song descriptions written as "name = value" lines and rejects anything it does not
 * understand. Parse handles one text: it strips remarks, fills the fields line by line, then
 * checks the result as a whole. Load feeds it a file, and LoadAll does so for a folder, sorts by
 * id and requires the ids to be gapless. Errors are thrown as std::runtime_error naming the
 * origin, with the line number where one applies.
 */
#include "tools/songgen/song_description.hpp"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/common/content_stamp.hpp"

namespace zen::tools {

namespace {

std::string Trim(const std::string& s) {
    // Including \r lets files with Windows line endings parse the same way.
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

double ParseNumber(const std::string& v, const std::string& where) {
    std::size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (const std::exception&) {
        throw std::runtime_error(where + ": not a number: " + v);
    }
    // std::stod stops at the first character it cannot use: "120bpm" yields 120 with used = 3, so
    // comparing with the full length of 6 rejects it.
    if (used != v.size()) throw std::runtime_error(where + ": not a number: " + v);
    return d;
}

const std::set<std::string>& SectionKinds() {
    static const std::set<std::string> kinds{"intro", "verse", "chorus", "build", "drop", "breakdown", "outro"};
    return kinds;
}

}  // namespace

SongDescription SongDescription::Parse(const std::string& text, const std::string& origin) {
    SongDescription d;
    d.sourceText = text;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ++lineNo;
        // A # starts a remark anywhere in a line, so no value, not even a title, can contain one.
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        const std::string where = origin + ":" + std::to_string(lineNo);
        // Splits at the first equals sign, so a value may contain further ones.
        auto eq = line.find('=');
        if (eq == std::string::npos) throw std::runtime_error(where + ": expected name = value");
        std::string name = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (!seen.insert(name).second) throw std::runtime_error(where + ": duplicate " + name);
        if (name == "id") d.id = static_cast<int>(ParseNumber(value, where));
        else if (name == "file") d.file = value;
        else if (name == "title") d.title = value;
        else if (name == "author") d.author = value;
        else if (name == "style") d.style = value;
        else if (name == "bpm") d.bpm = ParseNumber(value, where);
        else if (name == "key") d.key = value;
        else if (name == "scale") d.scale = value;
        else if (name == "level") d.level = ParseNumber(value, where);
        else if (name == "boss") {
            if (value != "yes" && value != "no") throw std::runtime_error(where + ": boss must be yes or no");
            d.boss = value == "yes";
        } else if (name == "seed") d.seed = static_cast<unsigned long long>(ParseNumber(value, where));
        else if (name == "structure") {
            std::istringstream parts(value);
            std::string part;
            // Sections are separated by spaces: "intro:4 verse:8" gives two entries, played back
            // in that order in the list.
            while (parts >> part) {
                auto colon = part.find(':');
                if (colon == std::string::npos) throw std::runtime_error(where + ": section needs kind:bars: " + part);
                SongSection s{part.substr(0, colon), static_cast<int>(ParseNumber(part.substr(colon + 1), where))};
                if (!SectionKinds().count(s.kind)) throw std::runtime_error(where + ": unknown section " + s.kind);
                // Zero, negative and odd bar counts are refused, so code using the structure can
                // rely on whole pairs of bars.
                if (s.bars <= 0 || s.bars % 2) throw std::runtime_error(where + ": section bars must be even: " + part);
                d.structure.push_back(s);
            }
        } else {
            throw std::runtime_error(where + ": unknown setting " + name);
        }
    }
    // Used after the whole text is read, so settings may come in any order and a missing one is
    // found by its unchanged default.
    auto need = [&](bool ok, const char* what) {
        if (!ok) throw std::runtime_error(origin + ": missing or invalid " + what);
    };
    need(d.id >= 0, "id");
    // The name becomes the output file name under Songs and Beats, so the limited character set
    // also keeps out path separators and dots.
    need(d.file.size() >= 5 && std::all_of(d.file.begin(), d.file.end(), [](char c) {
             return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         }),
         "file (at least five lower-case letters or digits)");
    need(!d.title.empty(), "title");
    need(!d.author.empty(), "author");
    need(!d.style.empty(), "style");
    // Written as two passing comparisons so that "nan", which std::stod accepts, fails as well.
    need(d.bpm >= 80 && d.bpm <= 180, "bpm (80..180)");
    need(d.level >= 0 && d.level <= 1, "level (0..1)");
    need(!d.structure.empty(), "structure");
    return d;
}

SongDescription SongDescription::Load(const std::filesystem::path& path) {
    return Parse(ContentStamp::ReadFile(path), path.filename().string());
}

std::vector<SongDescription> SongDescription::LoadAll(const std::filesystem::path& folder) {
    std::vector<SongDescription> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".song") all.push_back(Load(entry.path()));
    }
    // Directory order is unspecified; sorting makes the result repeatable and lets the loop below
    // compare id with position.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Catches gaps and duplicates alike: ids 0, 1, 1 fail at position 2, and 0, 2 fail at
        // position 1. Afterwards an id can serve as an index into the list.
        if (all[i].id != static_cast<int>(i))
            throw std::runtime_error("song ids must run 0, 1, 2, ...; found " + std::to_string(all[i].id) +
                                     " at position " + std::to_string(i));
    }
    return all;
}

int SongDescription::TotalBars() const {
    int n = 0;
    for (const auto& s : structure) n += s.bars;
    return n;
}

}  // namespace zen::tools

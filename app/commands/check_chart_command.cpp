// `zentrova check-chart FILE...`: checks beat charts and prints every problem as file:line: message
// (exit 1 on any). With --json it prints, per file, the three arrays exactly as the game reads them
// (null when the game could not read the chart); one file gives one object, several an array.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_registry.hpp"
#include "data/chart_checker.hpp"
#include "data/handle_text_file.hpp"
#include "platform/core/bounded_file.hpp"
#include "platform/core/visible_text.hpp"
#include "platform/core/log.hpp"

namespace {

// Checks each named chart twice over: ChartChecker looks for rule problems in the raw text, and
// with --json HandleTextFile parses the same text so the arrays can be printed. One flag gathers
// read failures and problems across the whole run and becomes the exit code. JSON is assembled by
// hand from the string and array helpers below, collected per file and printed only after the last
// file is done.
struct CheckChartOptions {
    std::vector<std::string> files;
    bool json = false;
};

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            // Six characters and the terminating zero take seven of these eight bytes.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

// Floats in their shortest exact form, so the printed value is the float the game holds.
std::string FloatArray(const std::vector<float>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        char buf[32];
        // to_chars without a precision writes the fewest digits that read back to the same float,
        // so 0.1f prints as 0.1. It adds no terminating zero, which is why the append below is
        // bounded by res.ptr.
        auto res = std::to_chars(buf, buf + sizeof buf, v[i]);
        if (i) out += ", ";
        out.append(buf, res.ptr);
    }
    return out + "]";
}

// Accepts plain integers and enums alike; the cast makes enum values print as their numbers. An
// empty vector gives "[]".
template <class E>
std::string IntArray(const std::vector<E>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(static_cast<int>(v[i]));
    return out + "]";
}

int RunCheckChart(const CheckChartOptions& o) {
    bool anyError = false;
    std::vector<std::string> jsonObjects;
    for (const auto& file : o.files) {
        std::string why;
        const auto bytes = zen::BoundedFile::Read(file, zen::BoundedFile::kMaxTextBytes, &why);
        if (!bytes) {
            std::fprintf(stderr, "%s: cannot be read (%s)\n", zen::VisibleText::Escape(file).c_str(), why.c_str());
            anyError = true;
            // An unreadable file still gets an object, so the output has one entry per file in
            // command-line order.
            if (o.json)
                jsonObjects.push_back("{\"file\": " + JsonString(file) +
                                      ", \"beatsArray\": null, \"typeBeatsArray\": null, \"typeKeysArray\": null}");
            continue;
        }
        const std::string& text = *bytes;
        for (const auto& p : zen::ChartChecker::Check(text)) {
            // With --json the problems move to stderr, leaving stdout as pure JSON for a program
            // to read.
            std::fprintf(o.json ? stderr : stdout, "%s\n", zen::ChartChecker::Format(file, p).c_str());
            anyError = true;
        }
        if (o.json) {
            std::string reason;
            // Runs whatever the checker found, so a chart with reported problems can still show
            // its arrays.
            auto chart = zen::HandleTextFile::ParseChart(text, file, &reason);
            std::string obj = "{\"file\": " + JsonString(file);
            if (chart) {
                obj += ", \"beatsArray\": " + FloatArray(chart->beatsArray) +
                       ", \"typeBeatsArray\": " + IntArray(chart->typeBeatsArray) +
                       ", \"typeKeysArray\": " + IntArray(chart->typeKeysArray) + "}";
            } else {
                obj += ", \"beatsArray\": null, \"typeBeatsArray\": null, \"typeKeysArray\": null, \"error\": " +
                       JsonString(reason) + "}";
            }
            jsonObjects.push_back(std::move(obj));
        }
    }
    if (o.json) {
        if (jsonObjects.size() == 1) {
            std::printf("%s\n", jsonObjects.front().c_str());
        } else {
            std::printf("[\n");
            for (std::size_t i = 0; i < jsonObjects.size(); ++i)
                std::printf("  %s%s\n", jsonObjects[i].c_str(), i + 1 < jsonObjects.size() ? "," : "");
            std::printf("]\n");
        }
    }
    return anyError ? 1 : 0;
}

zen::app::CommandRegistration reg("check-chart", "Check beat charts against the chart rules",
                                  [](CLI::App& cmd, zen::app::GlobalOptions&) {
                                      // Shared ownership: CLI11 fills these fields after this
                                      // setup function has returned, and the returned lambda keeps
                                      // them alive until the command runs.
                                      auto o = std::make_shared<CheckChartOptions>();
                                      cmd.add_option("files", o->files, "Chart files")->required();
                                      cmd.add_flag("--json", o->json, "Print the arrays the game reads");
                                      return [o] { return RunCheckChart(*o); };
                                  });

}  // namespace

// libFuzzer target: the installation settings file with arbitrary bytes. Every setting answers a
// text, the shipped value where the file does not give a usable one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/storage/installation_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zen-settings-fuzz-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    zen::InstallationSettings::SetPath(file);
    for (const auto& d : zen::InstallationSettings::Definitions()) {
        const std::string value = zen::InstallationSettings::Get(d.key);
        if (!zen::InstallationSettings::IsOverridden(d.key) && value != d.defaultValue) __builtin_trap();
    }
    return 0;
}

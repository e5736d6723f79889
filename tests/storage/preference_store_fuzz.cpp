// libFuzzer target: the preference store opened on arbitrary bytes. Whatever the file holds, the
// store opens (moving a damaged or foreign file aside), serves what it could read, takes a write
// and reads it back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/storage/preference_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zen-store-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "preferences.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        zen::PreferenceStore store(file);
        for (const auto& [key, value] : store.Entries()) (void)key, (void)value;
        store.SetInt("fuzz", 7);
        if (store.GetInt("fuzz", 0) != 7) __builtin_trap();
    }
    zen::PreferenceStore again(file);
    if (again.persistent() && again.GetInt("fuzz", 0) != 7) __builtin_trap();  // the write reached the file
    return 0;
}

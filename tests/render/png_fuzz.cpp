// libFuzzer target: PNG decoding of arbitrary bytes, as a downloaded picture. A picture decodes to
// exactly width x height RGBA pixels within the cap, or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.hpp"
#include "platform/render/png_io.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    // A small cap keeps each run quick; the check is the same at any cap.
    constexpr std::size_t kCap = 512u * 512u;
    auto image = zen::PngIO::Decode(bytes, kCap, &why);
    if (image) {
        const auto pixels = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
        if (image->width <= 0 || image->height <= 0 || pixels > kCap || image->rgba.size() != pixels * 4)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}

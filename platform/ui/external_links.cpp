/*
 * Opens web links and folders and fills the clipboard, either through SDL or, when no desktop is
 * available, by writing to the log alone. The two opening calls check their input first; what
 * passes is added to a process-wide history before the desktop flag is looked at. So refused
 * requests leave no entry, while a request that SDL then fails to carry out does. The flag and the
 * history are plain statics without a lock.
 */
#include "platform/ui/external_links.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/log.hpp"

namespace zen {
namespace {

bool& Desktop() {
    static bool d = false;
    return d;
}

std::vector<std::string>& History() {
    static std::vector<std::string> h;
    return h;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

void ExternalLinks::SetDesktopAvailable(bool available) { Desktop() = available; }
bool ExternalLinks::desktopAvailable() { return Desktop(); }

bool ExternalLinks::IsAllowedUrl(std::string_view url) {
    // Control characters and spaces never belong in an address; refusing them keeps a stored or
    // configured value from smuggling anything else to the desktop's opener.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would be
        // negative and fall under the 0x20 limit.
        return u <= 0x20 || u == 0x7F;
    });
    if (!clean) return false;
    const auto hostAfter = [&](std::string_view prefix) {
        return StartsWithNoCase(url, prefix) && url.size() > prefix.size();
    };
    return hostAfter("http://") || hostAfter("https://") || hostAfter("market://details?id=");
}

bool ExternalLinks::OpenURL(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        LogWarning("Link refused (only http, https and the store link are opened): " + std::string(url));
        return false;
    }
    History().push_back("url " + std::string(url));
    if (!Desktop()) {
        LogInfo("Open link: " + std::string(url));
        return true;
    }
    // A string_view need not end in a null, so a std::string copy supplies the terminated text SDL
    // expects.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        LogWarning("The desktop could not open " + std::string(url) + ": " + SDL_GetError());
        return false;
    }
    LogInfo("Opened link: " + std::string(url));
    return true;
}

bool ExternalLinks::OpenFolder(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a failed lookup counts as "not a directory" instead of
    // throwing.
    if (!std::filesystem::is_directory(path, ec)) {
        LogWarning("Folder " + path + " does not exist");
        return false;
    }
    History().push_back("folder " + path);
    if (!Desktop()) {
        LogInfo("Open folder: " + path);
        return true;
    }
    // A file URL of an absolute path: percent-encode everything outside the unreserved set.
    std::string url = "file://";
    // Works byte by byte: a space (0x20) becomes %20 and a two-byte é becomes %C3%A9. The unsigned
    // type keeps c >> 4 within 0..15 for the hex table.
    for (unsigned char c : std::filesystem::absolute(path, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("The desktop could not open the folder " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool ExternalLinks::SetClipboardText(const std::string& text) {
    History().push_back("clipboard " + text);
    if (!Desktop()) {
        LogInfo("Clipboard: " + text);
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogWarning(std::string("The clipboard is not available: ") + SDL_GetError());
        return false;
    }
    return true;
}

// The reference is to the live list, so later requests and ClearHistory show through it.
const std::vector<std::string>& ExternalLinks::history() { return History(); }
void ExternalLinks::ClearHistory() { History().clear(); }

}  // namespace zen

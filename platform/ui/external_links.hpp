#pragma once
// The desktop's side of links and sharing: opening an address in the browser, a folder in the file
// manager, and putting text on the clipboard. In a window run these go to the desktop; in headless
// runs (and until a window says otherwise) they are only written to the log, so tests and scripted
// runs never start other programs.
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class ExternalLinks {
public:
    /// Window runs hand links to the desktop; headless runs log them only (the default).
    static void SetDesktopAvailable(bool available);
    static bool desktopAvailable();

    /// http:// and https:// addresses, and the store's "market://details?id=" link. Anything else
    /// (file:, javascript:, a command line ...) is refused with a warning. True when handed on.
    static bool OpenURL(std::string_view url);
    /// Opens a local folder in the file manager. False when it does not exist.
    static bool OpenFolder(const std::string& path);
    static bool SetClipboardText(const std::string& text);

    /// Whether OpenURL would accept the address.
    static bool IsAllowedUrl(std::string_view url);
    /// Everything asked of this service so far ("url ...", "folder ...", "clipboard ..."), for tests
    /// and scripted runs.
    static const std::vector<std::string>& history();
    static void ClearHistory();
};

}  // namespace zen

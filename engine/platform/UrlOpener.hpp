#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens links that leave the game in the device's browser or store, without a shell.
// Only absolute links with an allowed scheme open: "https", "http" (both need a host) and the store
// schemes an edition adds. Empty, relative, "javascript:", "file:", "data:" and any link with control
// characters or spaces are refused with a warning.
class UrlOpener {
public:
    // True when the link was allowed and handed to the system (which may still fail to show it).
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Adds a scheme such as "market" (lower case, without ':'); script and file schemes are never added.
    static void AllowScheme(std::string_view scheme);
    static void ResetSchemes();  // back to http and https only

    // Test seam: receives allowed links in place of SDL_OpenURL; its result is Open's. Null restores SDL.
    using Handler = std::function<bool(const std::string&)>;
    static void SetHandler(Handler fn);

    // Headless runs and tests: allowed links are only logged ("Opened link: " + link) and kept in
    // recorded(), never handed to the system. Installed at boot whenever no window is drawn.
    static void RecordOnly();
    static const std::vector<std::string>& recorded();
};

}  // namespace engine

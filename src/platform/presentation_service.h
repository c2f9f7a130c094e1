#pragma once

#include <cstdint>
#include <optional>

// How the system presents the application: the Dock, the menu bar and
// switching to other applications. The kiosk mode of the guided tests changes
// them and puts them back. GUI thread only.
class PresentationService
{
public:
    // The system's option bits (a Mac's application presentation options).
    using Options = std::uint64_t;
    static constexpr Options hideDock = 1u << 1;
    static constexpr Options hideMenuBar = 1u << 3;
    static constexpr Options disableProcessSwitching = 1u << 5;
    static constexpr Options disableHideApplication = 1u << 8;
    // Kiosk mode: no Dock, no menu bar, no switching away, no hiding (298).
    static constexpr Options kioskOptions = hideDock | hideMenuBar | disableProcessSwitching | disableHideApplication;

    virtual ~PresentationService() = default;

    // The options in force; nothing on a system that has none.
    virtual std::optional<Options> presentationOptions() = 0;
    // Replaces the options in force; nothing happens on a system that has none.
    virtual void setPresentationOptions(Options options) = 0;
    // Makes this application the active one, even while another one is.
    virtual void activateIgnoringOtherApps() = 0;
};

#pragma once

#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// One screen, as the window system lists it.
struct ScreenDescription {
    std::optional<std::uint32_t> displayID; // absent when the screen names no display
    int maximumFramesPerSecond = 0;
    // The display's bounds in the global display space (points, origin at the
    // top-left corner of the main display), where the application's screens
    // lie too; empty when unknown.
    QRect geometry;

    bool operator==(const ScreenDescription &) const = default;
};

// The displays attached to the Mac.
class DisplayService
{
public:
    virtual ~DisplayService() = default;

    // The screens, in the window system's order. Call it on the GUI thread only.
    virtual std::vector<ScreenDescription> screens() = 0;
    // The identifiers of the online displays, a display that mirrors another
    // among them (it adds no screen); nothing when the list cannot be read.
    // Any thread.
    virtual std::optional<std::vector<std::uint32_t>> onlineDisplays() = 0;
    // Whether a display is built into the Mac. Any thread.
    virtual bool isBuiltIn(std::uint32_t displayID) = 0;
    // The refresh rate of every mode of a display, in hertz; nothing when its
    // modes cannot be copied. Any thread.
    virtual std::optional<std::vector<double>> modeRefreshRates(std::uint32_t displayID) = 0;
};

#include "platform/macos/mac_displays.h"

#include "platform/display_matching.h"
#include "platform/macos/cf_owned.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <CoreGraphics/CoreGraphics.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

static_assert(std::is_same_v<CGDirectDisplayID, std::uint32_t>);

namespace {

std::vector<DisplayPlacement> onlinePlacements(const std::vector<std::uint32_t> &displays)
{
    std::vector<DisplayPlacement> placements;
    for (const CGDirectDisplayID display : displays) {
        const CGRect bounds = CGDisplayBounds(display);
        placements.push_back({display,
                              QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height),
                              CGDisplayMirrorsDisplay(display) != kCGNullDirectDisplay});
    }
    return placements;
}

} // namespace

std::vector<ScreenDescription> MacDisplays::screens()
{
    std::vector<ScreenDescription> result;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return result;
    const auto placements = onlinePlacements(onlineDisplays().value_or(std::vector<std::uint32_t>{}));
    for (QScreen *screen : QGuiApplication::screens())
        result.push_back({displayShowingScreen(screen->geometry(), placements),
                          int(std::lround(screen->refreshRate()))});
    return result;
}

std::optional<std::vector<std::uint32_t>> MacDisplays::onlineDisplays()
{
    std::uint32_t count = 0;
    if (CGGetOnlineDisplayList(0, nullptr, &count) != kCGErrorSuccess)
        return std::nullopt;
    std::vector<CGDirectDisplayID> displays(count);
    if (count == 0)
        return displays;
    std::uint32_t listed = 0;
    if (CGGetOnlineDisplayList(count, displays.data(), &listed) != kCGErrorSuccess)
        return std::nullopt;
    displays.resize(std::min(listed, count));
    return displays;
}

bool MacDisplays::isBuiltIn(std::uint32_t displayID)
{
    return CGDisplayIsBuiltin(displayID);
}

std::optional<std::vector<double>> MacDisplays::modeRefreshRates(std::uint32_t displayID)
{
    const CFOwned<CFArrayRef> modes(CGDisplayCopyAllDisplayModes(displayID, nullptr));
    if (!modes)
        return std::nullopt;
    std::vector<double> rates;
    for (CFIndex i = 0; i < CFArrayGetCount(modes.get()); ++i) {
        // Borrowed from the array: not released here.
        const auto mode = static_cast<CGDisplayModeRef>(const_cast<void *>(CFArrayGetValueAtIndex(modes.get(), i)));
        rates.push_back(CGDisplayModeGetRefreshRate(mode));
    }
    return rates;
}

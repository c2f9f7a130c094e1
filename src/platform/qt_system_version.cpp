#include "platform/qt_system_version.h"

#include <QOperatingSystemVersion>

#include <algorithm>

std::optional<SystemVersion> QtSystemVersion::operatingSystemVersion()
{
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    if (version.type() != QOperatingSystemVersion::MacOS)
        return std::nullopt;
    return SystemVersion{std::max(version.majorVersion(), 0), std::max(version.minorVersion(), 0),
                         std::max(version.microVersion(), 0)};
}

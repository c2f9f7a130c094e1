#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Keeps the Mac and its display from idle sleep while an activity runs. GUI
// thread only.
class KeepAwakeService
{
public:
    using Activity = std::uint64_t;

    virtual ~KeepAwakeService() = default;

    // Starts an activity with the reason the system shows for it; nothing when
    // the system refused or has no such thing.
    virtual std::optional<Activity> beginActivity(const QString &reason) = 0;
    virtual void endActivity(Activity activity) = 0;
};

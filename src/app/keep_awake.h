#pragma once

#include "platform/keep_awake_service.h"

#include <functional>
#include <optional>

// Holds the one activity that keeps the Mac awake from the connect of a session
// to its end.
class KeepAwake
{
public:
    using Activity = KeepAwakeService::Activity;
    using Begin = std::function<std::optional<Activity>()>;
    using End = std::function<void(Activity)>;

    // With an empty function nothing begins or ends; the session model passes
    // the platform's keep-awake service.
    explicit KeepAwake(Begin begin = {}, End end = {});
    ~KeepAwake();
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;

    // Begins an activity unless one runs.
    void start();
    // Ends the running activity, if any.
    void stop();
    bool isActive() const { return m_activity.has_value(); }

private:
    Begin m_begin;
    End m_end;
    std::optional<Activity> m_activity;
};

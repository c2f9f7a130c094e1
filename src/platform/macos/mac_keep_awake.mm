#include "platform/macos/mac_keep_awake.h"

#import <Foundation/Foundation.h>

// The activity objects the system handed out, by the number the caller holds.
struct MacKeepAwake::Tokens {
    NSMutableDictionary<NSNumber *, id<NSObject>> *activities = [NSMutableDictionary dictionary];
    Activity next = 1;
};

MacKeepAwake::MacKeepAwake() : d(std::make_unique<Tokens>()) {}

MacKeepAwake::~MacKeepAwake()
{
    for (id<NSObject> activity in d->activities.allValues)
        [[NSProcessInfo processInfo] endActivity:activity];
}

std::optional<KeepAwakeService::Activity> MacKeepAwake::beginActivity(const QString &reason)
{
    // User-initiated work (no idle system sleep, no sudden or automatic
    // termination) that also keeps the display on.
    constexpr NSActivityOptions options = NSActivityUserInitiated | NSActivityIdleDisplaySleepDisabled;
    static_assert(options == 0x10000FFFFFFULL);
    id<NSObject> activity = [[NSProcessInfo processInfo] beginActivityWithOptions:options
                                                                           reason:reason.toNSString()];
    if (!activity)
        return std::nullopt;
    const Activity number = d->next++;
    d->activities[@(number)] = activity;
    return number;
}

void MacKeepAwake::endActivity(Activity activity)
{
    id<NSObject> token = d->activities[@(activity)];
    if (!token)
        return;
    [d->activities removeObjectForKey:@(activity)];
    [[NSProcessInfo processInfo] endActivity:token];
}

#pragma once

#include "platform/keep_awake_service.h"

#include <memory>

// Keeps the Mac and its display awake with a user-initiated activity of the
// process (NSProcessInfo).
class MacKeepAwake final : public KeepAwakeService
{
public:
    MacKeepAwake();
    ~MacKeepAwake() override;

    std::optional<Activity> beginActivity(const QString &reason) override;
    void endActivity(Activity activity) override;

private:
    struct Tokens;
    std::unique_ptr<Tokens> d;
};

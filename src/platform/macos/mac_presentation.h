#pragma once

#include "platform/presentation_service.h"

// The application's presentation options and activation through AppKit's
// NSApplication (presentationOptions, activateIgnoringOtherApps:).
class MacPresentation final : public PresentationService
{
public:
    std::optional<Options> presentationOptions() override;
    void setPresentationOptions(Options options) override;
    void activateIgnoringOtherApps() override;
};

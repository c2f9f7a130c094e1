#pragma once

#include "platform/presentation_service.h"

// The application's presentation options and activation (NSApplication).
class MacPresentation final : public PresentationService
{
public:
    std::optional<Options> presentationOptions() override;
    void setPresentationOptions(Options options) override;
    void activateIgnoringOtherApps() override;
};

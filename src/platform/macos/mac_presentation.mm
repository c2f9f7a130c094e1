#include "platform/macos/mac_presentation.h"

#import <AppKit/AppKit.h>

std::optional<PresentationService::Options> MacPresentation::presentationOptions()
{
    return Options(NSApp.presentationOptions);
}

void MacPresentation::setPresentationOptions(Options options)
{
    // An invalid combination raises an exception: the kiosk's own value is a
    // valid one, and a value read back from the system is too.
    @try {
        NSApp.presentationOptions = NSApplicationPresentationOptions(options);
    } @catch (NSException *) {
    }
}

void MacPresentation::activateIgnoringOtherApps()
{
    [NSApp activateIgnoringOtherApps:YES];
}

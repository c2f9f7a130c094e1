// Stand-in for the syntax check of the Mac backend: the AppKit classes and
// calls the backend uses (the application's activation and presentation
// options, the screens, pressure events, trackpad touches, the pressure
// configuration of a view, haptic feedback), typed from Apple's reference
// pages, with the availability those pages give where it is newer than macOS
// 10.12.
#pragma once
#include <Foundation/Foundation.h>
#include <CoreGraphics/CoreGraphics.h>

typedef CGRect NSRect;
typedef CGPoint NSPoint;
typedef CGSize NSSize;

typedef NS_OPTIONS(NSUInteger, NSApplicationPresentationOptions) {
    NSApplicationPresentationDefault = 0,
    NSApplicationPresentationAutoHideDock = (1 << 0),
    NSApplicationPresentationHideDock = (1 << 1),
    NSApplicationPresentationAutoHideMenuBar = (1 << 2),
    NSApplicationPresentationHideMenuBar = (1 << 3),
    NSApplicationPresentationDisableAppleMenu = (1 << 4),
    NSApplicationPresentationDisableProcessSwitching = (1 << 5),
    NSApplicationPresentationDisableForceQuit = (1 << 6),
    NSApplicationPresentationDisableSessionTermination = (1 << 7),
    NSApplicationPresentationDisableHideApplication = (1 << 8),
    NSApplicationPresentationDisableMenuBarTransparency = (1 << 9),
    NSApplicationPresentationFullScreen = (1 << 10),
    NSApplicationPresentationAutoHideToolbar = (1 << 11),
};

@class NSWindow, NSView;

@interface NSResponder : NSObject
@end

@interface NSApplication : NSResponder
@property (class, readonly, strong) NSApplication *sharedApplication;
@property NSApplicationPresentationOptions presentationOptions;
@property (readonly, getter=isActive) BOOL active;
- (void)activateIgnoringOtherApps:(BOOL)ignoreOtherApps;
- (void)activate __attribute__((availability(macos, introduced = 14.0)));
@property (readonly, weak) NSWindow *keyWindow;
@end

#ifdef __cplusplus
extern "C" {
#endif
extern __kindof NSApplication *NSApp;
#ifdef __cplusplus
}
#endif

typedef NSString *NSDeviceDescriptionKey;
extern NSDeviceDescriptionKey const NSDeviceSize;
extern NSDeviceDescriptionKey const NSDeviceResolution;

@interface NSScreen : NSObject
@property (class, readonly, copy) NSArray<NSScreen *> *screens;
@property (class, readonly, strong) NSScreen *mainScreen;
@property (readonly) NSRect frame;
@property (readonly) NSRect visibleFrame;
@property (readonly, copy) NSDictionary<NSDeviceDescriptionKey, id> *deviceDescription;
@property (readonly, copy) NSString *localizedName;
@property (readonly) CGFloat backingScaleFactor;
@property (readonly) NSInteger maximumFramesPerSecond __attribute__((availability(macos, introduced = 12.0)));
@end

@interface NSWindow : NSResponder
@property (readonly, strong) NSScreen *screen;
@end

typedef NS_ENUM(NSUInteger, NSEventType) {
    NSEventTypeLeftMouseDown = 1,
    NSEventTypeLeftMouseUp = 2,
    NSEventTypeRightMouseDown = 3,
    NSEventTypeRightMouseUp = 4,
    NSEventTypeMouseMoved = 5,
    NSEventTypeLeftMouseDragged = 6,
    NSEventTypeRightMouseDragged = 7,
    NSEventTypeMouseEntered = 8,
    NSEventTypeMouseExited = 9,
    NSEventTypeKeyDown = 10,
    NSEventTypeKeyUp = 11,
    NSEventTypeFlagsChanged = 12,
    NSEventTypeAppKitDefined = 13,
    NSEventTypeSystemDefined = 14,
    NSEventTypeApplicationDefined = 15,
    NSEventTypePeriodic = 16,
    NSEventTypeCursorUpdate = 17,
    NSEventTypeRotate = 18,
    NSEventTypeBeginGesture = 19,
    NSEventTypeEndGesture = 20,
    NSEventTypeScrollWheel = 22,
    NSEventTypeTabletPoint = 23,
    NSEventTypeTabletProximity = 24,
    NSEventTypeOtherMouseDown = 25,
    NSEventTypeOtherMouseUp = 26,
    NSEventTypeOtherMouseDragged = 27,
    NSEventTypeGesture = 29,
    NSEventTypeMagnify = 30,
    NSEventTypeSwipe = 31,
    NSEventTypeSmartMagnify = 32,
    NSEventTypeQuickLook = 33,
    NSEventTypePressure = 34,
    NSEventTypeDirectTouch = 37,
    NSEventTypeChangeMode = 38,
};

typedef NS_OPTIONS(unsigned long long, NSEventMask) {
    NSEventMaskLeftMouseDown = 1ULL << NSEventTypeLeftMouseDown,
    NSEventMaskLeftMouseUp = 1ULL << NSEventTypeLeftMouseUp,
    NSEventMaskKeyDown = 1ULL << NSEventTypeKeyDown,
    NSEventMaskKeyUp = 1ULL << NSEventTypeKeyUp,
    NSEventMaskFlagsChanged = 1ULL << NSEventTypeFlagsChanged,
    NSEventMaskPressure = 1ULL << NSEventTypePressure,
    NSEventMaskAny = ~0ULL,
};

typedef NS_ENUM(short, NSEventSubtype) {
    NSEventSubtypeWindowExposed = 0,
    NSEventSubtypeApplicationActivated = 1,
    NSEventSubtypeApplicationDeactivated = 2,
    NSEventSubtypeWindowMoved = 4,
    NSEventSubtypeScreenChanged = 8,
    NSEventSubtypePowerOff = 1,
    NSEventSubtypeMouseEvent = 0,
    NSEventSubtypeTabletPoint = 1,
    NSEventSubtypeTabletProximity = 2,
    NSEventSubtypeTouch = 3,
};

typedef NS_OPTIONS(NSUInteger, NSEventModifierFlags) {
    NSEventModifierFlagCapsLock = 1 << 16,
    NSEventModifierFlagShift = 1 << 17,
    NSEventModifierFlagControl = 1 << 18,
    NSEventModifierFlagOption = 1 << 19,
    NSEventModifierFlagCommand = 1 << 20,
    NSEventModifierFlagNumericPad = 1 << 21,
    NSEventModifierFlagHelp = 1 << 22,
    NSEventModifierFlagFunction = 1 << 23,
    NSEventModifierFlagDeviceIndependentFlagsMask = 0xffff0000UL,
};

typedef NS_ENUM(NSInteger, NSPressureBehavior) {
    NSPressureBehaviorUnknown = -1,
    NSPressureBehaviorPrimaryDefault = 0,
    NSPressureBehaviorPrimaryClick = 1,
    NSPressureBehaviorPrimaryGeneric = 2,
    NSPressureBehaviorPrimaryAccelerator = 3,
    NSPressureBehaviorPrimaryDeepClick = 5,
    NSPressureBehaviorPrimaryDeepDrag = 6,
};

typedef NS_ENUM(NSInteger, NSTouchType) {
    NSTouchTypeDirect = 0,
    NSTouchTypeIndirect = 1,
};

typedef NS_OPTIONS(NSUInteger, NSTouchTypeMask) {
    NSTouchTypeMaskDirect = (1 << NSTouchTypeDirect),
    NSTouchTypeMaskIndirect = (1 << NSTouchTypeIndirect),
};

typedef NS_OPTIONS(NSUInteger, NSTouchPhase) {
    NSTouchPhaseBegan = (1 << 0),
    NSTouchPhaseMoved = (1 << 1),
    NSTouchPhaseStationary = (1 << 2),
    NSTouchPhaseEnded = (1 << 3),
    NSTouchPhaseCancelled = (1 << 4),
    NSTouchPhaseTouching = NSTouchPhaseBegan | NSTouchPhaseMoved | NSTouchPhaseStationary,
    NSTouchPhaseAny = ~(NSUInteger)0,
};

@interface NSTouch : NSObject <NSCopying>
@property (readonly) NSTouchType type;
@property (readonly) NSTouchPhase phase;
@property (readonly) NSPoint normalizedPosition;
@property (readonly, getter=isResting) BOOL resting;
@end

@interface NSEvent : NSObject <NSCopying>
@property (readonly) NSEventType type;
@property (readonly) NSEventSubtype subtype;
@property (readonly) NSEventModifierFlags modifierFlags;
@property (readonly) NSTimeInterval timestamp;
@property (readonly, weak) NSWindow *window;
@property (readonly) NSPoint locationInWindow;
@property (readonly) NSInteger clickCount;
@property (readonly) NSInteger buttonNumber;
@property (readonly) unsigned short keyCode;
@property (readonly, copy) NSString *characters;
@property (readonly, copy) NSString *charactersIgnoringModifiers;
@property (readonly) float pressure;
@property (readonly) NSInteger stage;
@property (readonly) CGFloat stageTransition;
@property (readonly) NSEventMask associatedEventsMask;
@property (readonly) NSPressureBehavior pressureBehavior;
@property (readonly) NSInteger data1;
@property (readonly) NSInteger data2;
- (NSSet<NSTouch *> *)touchesMatchingPhase:(NSTouchPhase)phase inView:(NSView *)view;
+ (id)addLocalMonitorForEventsMatchingMask:(NSEventMask)mask handler:(NSEvent * (^)(NSEvent *event))block;
+ (void)removeMonitor:(id)eventMonitor;
@end

@interface NSPressureConfiguration : NSObject
- (instancetype)initWithPressureBehavior:(NSPressureBehavior)pressureBehavior;
@property (readonly) NSPressureBehavior pressureBehavior;
- (void)set;
@end

@interface NSView : NSResponder
@property (readonly, weak) NSWindow *window;
@property NSTouchTypeMask allowedTouchTypes;
@property BOOL wantsRestingTouches;
@property (strong) NSPressureConfiguration *pressureConfiguration;
@end

typedef NS_ENUM(NSInteger, NSHapticFeedbackPattern) {
    NSHapticFeedbackPatternGeneric = 0,
    NSHapticFeedbackPatternAlignment = 1,
    NSHapticFeedbackPatternLevelChange = 2,
};

typedef NS_ENUM(NSUInteger, NSHapticFeedbackPerformanceTime) {
    NSHapticFeedbackPerformanceTimeDefault = 0,
    NSHapticFeedbackPerformanceTimeNow = 1,
    NSHapticFeedbackPerformanceTimeDrawCompleted = 2,
};

@protocol NSHapticFeedbackPerformer <NSObject>
- (void)performFeedbackPattern:(NSHapticFeedbackPattern)pattern
               performanceTime:(NSHapticFeedbackPerformanceTime)performanceTime;
@end

@interface NSHapticFeedbackManager : NSObject
@property (class, readonly, strong) id<NSHapticFeedbackPerformer> defaultPerformer;
@end

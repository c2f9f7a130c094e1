// Stand-in for the syntax check of the Mac backend: LocalAuthentication's
// context, policies, biometry types and error codes, typed from Apple's
// reference pages, with the availability those pages give where it is newer
// than macOS 10.12.
#pragma once
#include <Foundation/Foundation.h>

typedef NS_ENUM(NSInteger, LAPolicy) {
    LAPolicyDeviceOwnerAuthenticationWithBiometrics = 1,
    LAPolicyDeviceOwnerAuthentication = 2,
    LAPolicyDeviceOwnerAuthenticationWithWatch __attribute__((availability(macos, introduced = 10.15))) = 3,
    LAPolicyDeviceOwnerAuthenticationWithBiometricsOrWatch __attribute__((availability(macos, introduced = 10.15))) = 4,
};

typedef NS_ENUM(NSInteger, LABiometryType) {
    LABiometryTypeNone = 0,
    LABiometryTypeTouchID = 1,
    LABiometryTypeFaceID = 2,
    LABiometryTypeOpticID __attribute__((availability(macos, introduced = 14.0))) = 4,
};

extern NSString *const LAErrorDomain;
typedef NS_ENUM(NSInteger, LAError) {
    LAErrorAuthenticationFailed = -1,
    LAErrorUserCancel = -2,
    LAErrorUserFallback = -3,
    LAErrorSystemCancel = -4,
    LAErrorPasscodeNotSet = -5,
    LAErrorBiometryNotAvailable __attribute__((availability(macos, introduced = 10.13))) = -6,
    LAErrorBiometryNotEnrolled __attribute__((availability(macos, introduced = 10.13))) = -7,
    LAErrorBiometryLockout __attribute__((availability(macos, introduced = 10.13))) = -8,
    LAErrorAppCancel = -9,
    LAErrorInvalidContext = -10,
    LAErrorWatchNotAvailable = -11,
    LAErrorBiometryNotPaired = -12,
    LAErrorBiometryDisconnected = -13,
    LAErrorInvalidDimensions = -14,
    LAErrorNotInteractive = -1004,
};

@interface LAContext : NSObject
- (BOOL)canEvaluatePolicy:(LAPolicy)policy error:(NSError *__autoreleasing *)error;
- (void)evaluatePolicy:(LAPolicy)policy
       localizedReason:(NSString *)localizedReason
                 reply:(void (^)(BOOL success, NSError *error))reply;
- (void)invalidate;
@property (readonly) LABiometryType biometryType __attribute__((availability(macos, introduced = 10.13.2)));
@property (copy) NSString *localizedFallbackTitle;
@property (copy) NSString *localizedCancelTitle;
@end

#include "platform/macos/mac_biometry.h"

#import <LocalAuthentication/LocalAuthentication.h>

// The service interface spells the policy check's error codes itself; they
// must be the framework's own.
static_assert(BiometryService::passcodeNotSet == LAErrorPasscodeNotSet);
static_assert(BiometryService::biometryNotAvailable == LAErrorBiometryNotAvailable);
static_assert(BiometryService::biometryNotEnrolled == LAErrorBiometryNotEnrolled);
static_assert(BiometryService::biometryLockout == LAErrorBiometryLockout);

BiometryPolicyAnswer MacBiometry::canEvaluateBiometricOwnerAuthentication()
{
    BiometryPolicyAnswer answer;
    @autoreleasepool {
        LAContext *context = [[LAContext alloc] init];
        NSError *error = nil;
        // The answer itself is not needed: the error and the biometry type,
        // which the check fills in whatever it answers, are.
        [context canEvaluatePolicy:LAPolicyDeviceOwnerAuthenticationWithBiometrics error:&error];
        answer.touchID = context.biometryType == LABiometryTypeTouchID;
        if (error != nil)
            answer.errorCode = int(error.code);
    }
    return answer;
}

#pragma once

#include <optional>

// The answer of the system's biometric owner-authentication policy check.
struct BiometryPolicyAnswer {
    bool touchID = false;          // the biometry type reported after the check is Touch ID
    std::optional<int> errorCode;  // the check's error code, when it failed

    bool operator==(const BiometryPolicyAnswer &) const = default;
};

// The system's biometric authentication.
class BiometryService
{
public:
    // Error codes of the policy check.
    static constexpr int passcodeNotSet = -5;
    static constexpr int biometryNotAvailable = -6;
    static constexpr int biometryNotEnrolled = -7;
    static constexpr int biometryLockout = -8;

    virtual ~BiometryService() = default;

    // Asks, with a fresh context, whether owner authentication with biometrics
    // can be evaluated. Any thread.
    virtual BiometryPolicyAnswer canEvaluateBiometricOwnerAuthentication() = 0;
};

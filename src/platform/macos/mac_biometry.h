#pragma once

#include "platform/biometry_service.h"

// LocalAuthentication's policy check for biometric owner authentication.
class MacBiometry final : public BiometryService
{
public:
    BiometryPolicyAnswer canEvaluateBiometricOwnerAuthentication() override;
};

#pragma once

#include <QCoroTask>

#include <cstdint>

// The person's permission for this application to record from the microphone.
// GUI thread only.
class MicrophonePermissionService
{
public:
    enum class Status {
        NotDetermined, // never asked: a request shows the system's dialog
        Restricted,    // not allowed by a policy the person cannot change
        Denied,        // refused
        Authorized,
    };

    // The capture framework's numbers for the four statuses.
    static constexpr std::int64_t authorizationNotDetermined = 0;
    static constexpr std::int64_t authorizationRestricted = 1;
    static constexpr std::int64_t authorizationDenied = 2;
    static constexpr std::int64_t authorizationAuthorized = 3;

    // The status a number of the capture framework stands for. A number it may
    // add later counts as a refusal: nobody is asked and nothing relaunches.
    static Status statusFromAuthorization(std::int64_t authorization);

    virtual ~MicrophonePermissionService() = default;

    virtual Status status() = 0;
    // Asks for the permission (the system's dialog appears when it was never
    // asked) and completes with whether it is granted.
    virtual QCoro::Task<bool> requestAccess() = 0;
};

// Set once the person granted the microphone during this run's session start
// (the speaker and microphone tests read it). GUI thread only.
bool &micPermissionJustGranted();

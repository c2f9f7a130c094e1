#pragma once

#include "app/app_model.h"

#include <QString>

// The services of a model that reads nothing of this machine and removes
// nothing: a Mac known by its serial number alone, its session file at
// `sessionFile` (the default place when empty). For the tests and drivers that
// link the application layer; each sets what else it needs.
inline AppModelServices macKnownBySerial(const QString &serial, const QString &sessionFile = {})
{
    AppModelServices services;
    if (!sessionFile.isEmpty())
        services.sessionFile = sessionFile;
    services.collectIdentity = [serial] {
        MacIdentity identity;
        identity.serial = serial;
        return identity;
    };
    services.cleanup = [] {};
    return services;
}

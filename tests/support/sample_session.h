#pragma once

#include "bench/stored_session.h"

// A claimed session with its required members, expiring an hour after `now`.
inline StoredSession sampleSession(const QDateTime &now)
{
    StoredSession session;
    session.diagnosisId = QStringLiteral("d-42");
    session.token = QStringLiteral("tok/secret");
    session.storeName = QStringLiteral("Riparazioni Rossi");
    session.expiresAt = now.addSecs(3600);
    return session;
}

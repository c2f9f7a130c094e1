#include "bench/session_file.h"

#include <QSet>

SessionFile::SessionFile(QString file) : m_store(std::move(file)) {}

bool SessionFile::save(const StoredSession &session)
{
    if (!m_store.save(session))
        return false;
    if (m_held && m_held->diagnosisId == session.diagnosisId)
        m_held = session;
    return true;
}

bool SessionFile::writeKept(const StoredSession &session, const QStringList &frames)
{
    StoredSession kept = session;
    kept.pendingFrames = frames.isEmpty() ? std::nullopt : std::optional<QStringList>(frames);
    if (m_held == kept)
        return true;
    if (!m_store.save(kept)) {
        m_saveProblem = m_store.lastSaveProblem();
        return false;
    }
    m_held = std::move(kept);
    return true;
}

bool SessionFile::heldOnDisk(const QStringList &frames) const
{
    if (!m_held)
        return false;
    const QStringList held = m_held->pendingFrames.value_or(QStringList());
    const QSet<QString> inFile(held.cbegin(), held.cend());
    for (const QString &frame : frames) {
        if (!inFile.contains(frame))
            return false;
    }
    return true;
}

bool SessionFile::keepForNextInstance(const StoredSession &session, const QStringList &frames)
{
    if (session.expiresAt <= m_store.now()) {
        // The read removes an expired file.
        m_store.load();
        m_held.reset();
        return true;
    }
    if (writeKept(session, frames))
        return true;
    // The file will do when it holds every message that waits (those that have
    // left go to the bench once more) and the very requests the next instance
    // is to run; what the preparation settled is asked again when it lacks that.
    return heldOnDisk(frames) && m_held->heldRequests == session.heldRequests;
}

void SessionFile::clear()
{
    m_held.reset();
    m_store.clear();
}

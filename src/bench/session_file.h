#pragma once

#include "bench/session_store.h"
#include "bench/stored_session.h"

#include <QString>
#include <QStringList>

#include <optional>

// The session file of the diagnosis this process carries on, and the rules of
// what it must hold so that nothing the bench lacks is lost by a crash, a quit
// or a relaunch: the copy of the file as this process last wrote (or read) it,
// which every answer here trusts instead of reading the file back; why the
// last save of what must outlive the process failed; whether the file holds a
// given list of waiting messages; and the save that keeps them. GUI thread only.
class SessionFile
{
public:
    explicit SessionFile(QString file = SessionStore::defaultFile());

    // The file itself, for the reads and saves that hold no waiting messages.
    SessionStore &store() { return m_store; }
    const SessionStore &store() const { return m_store; }

    // The file holds `session` now (it was just read or written), or, with
    // nothing, does not hold the current session (its save after the claim failed).
    void setHeld(std::optional<StoredSession> session) { m_held = std::move(session); }
    const std::optional<StoredSession> &held() const { return m_held; }

    // Saves `session` as a whole (the language the bench chose): once the save
    // succeeded, the file holds it. False on failure; the file keeps what it held.
    bool save(const StoredSession &session);

    // Writes `session` with `frames` as the messages that wait (none: the key is
    // left out), unless the file holds exactly that already; true once it does.
    // A failed save keeps why it failed, and the file what it held.
    bool writeKept(const StoredSession &session, const QStringList &frames);
    // Whether the file holds the current session and every one of `frames` (it
    // may hold messages that have left as well).
    bool heldOnDisk(const QStringList &frames) const;
    // Puts on disk what an instance started now needs to carry `session` on,
    // with `frames` waiting: true once the file holds the session, every one of
    // them and the bench's requests that `session` holds, whether this save
    // wrote them or the file held them already (messages that have left go to
    // the bench once more; the preparation it settled is asked again). An
    // expired session is not carried over: its file is removed, and the next
    // instance needs nothing.
    bool keepForNextInstance(const StoredSession &session, const QStringList &frames);

    // Why the last of those saves failed; kept until another one fails.
    SessionStore::SaveProblem saveProblem() const { return m_saveProblem; }

    // The session has ended: the file is removed and holds nothing any more.
    void clear();

private:
    SessionStore m_store;
    std::optional<StoredSession> m_held;
    SessionStore::SaveProblem m_saveProblem = SessionStore::SaveProblem::NoSpace;
};

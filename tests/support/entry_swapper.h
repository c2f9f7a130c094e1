#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <stdio.h>

// Exchanges two entries of the file system (a folder and a link to another,
// say) atomically, over and over on a thread of its own, until stopped or
// gone: whoever opens a path through them meanwhile finds either one.
class EntrySwapper
{
public:
    EntrySwapper(const QString &one, const QString &other)
        : m_one(QFile::encodeName(one)), m_other(QFile::encodeName(other)), m_thread([this] {
              while (!m_stop.load())
                  m_failed = m_failed
                      || ::renameat2(AT_FDCWD, m_one.constData(), AT_FDCWD, m_other.constData(), RENAME_EXCHANGE) != 0;
          })
    {
    }
    EntrySwapper(const EntrySwapper &) = delete;
    EntrySwapper &operator=(const EntrySwapper &) = delete;
    ~EntrySwapper() { stop(); }

    // Stops exchanging; false when an exchange failed.
    bool stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

private:
    const QByteArray m_one;
    const QByteArray m_other;
    std::atomic<bool> m_stop{false};
    bool m_failed = false;
    std::thread m_thread;
};

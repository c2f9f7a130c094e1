#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Makes every save into one folder fail, and work again, for a session file that
// lives there. Made before anything is written into the folder.
//   "full":   the folder is a file system of 256 KiB of its own, filled up to the
//             last byte by a file of the test; mounting needs root and a mount
//             namespace, made for this process's thread on first use (see
//             isReady() and whyNot()).
//   "folder": a plain file takes the folder's place, as a folder that cannot be
//             written would; works everywhere, root included.
class FailingDisk
{
public:
    FailingDisk(QString kind, QString folder) : m_kind(std::move(kind)), m_folder(std::move(folder))
    {
        if (m_kind != QLatin1String("full"))
            return;
        QDir().mkpath(m_folder);
        if (const QByteArray failure = privateMounts(); !failure.isEmpty()) {
            m_whyNot = "no mount namespace of its own (needs root): " + failure;
            return;
        }
        if (::mount("velmyr-test", path(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=256k,mode=0700") != 0) {
            m_whyNot = "tmpfs cannot be mounted: " + QByteArray(strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~FailingDisk()
    {
        recover();
        if (m_mounted)
            ::umount2(path(m_folder).constData(), MNT_DETACH);
    }
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;

    bool isReady() const { return m_kind != QLatin1String("full") || m_mounted; }
    const char *whyNot() const { return m_whyNot.constData(); }

    // From here on no save into the folder succeeds.
    bool fail()
    {
        if (m_failing)
            return true;
        if (m_kind == QLatin1String("full")) {
            const int fd = ::open(path(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            const QByteArray block(4096, 'x');
            while (::write(fd, block.constData(), size_t(block.size())) > 0) {
            }
            // Down to the last byte: the last block only fitted in part.
            while (::write(fd, block.constData(), 1) > 0) {
            }
            const bool full = errno == ENOSPC;
            ::close(fd);
            m_failing = full;
        } else {
            m_failing = QDir().rename(m_folder, aside()) && QFile(m_folder).open(QIODevice::WriteOnly);
        }
        return m_failing;
    }

    // Saves succeed again.
    bool recover()
    {
        if (!m_failing)
            return true;
        if (m_kind == QLatin1String("full"))
            m_failing = !QFile::remove(filler());
        else
            m_failing = !(QFile::remove(m_folder) && QDir().rename(aside(), m_folder));
        return !m_failing;
    }

private:
    static QByteArray path(const QString &name) { return QFile::encodeName(name); }
    QString filler() const { return m_folder + QStringLiteral("/filler"); }
    QString aside() const { return m_folder + QStringLiteral(".aside"); }

    // Mounts made here stay in this thread's own namespace and go nowhere else;
    // the reason when there is no such namespace.
    static QByteArray privateMounts()
    {
        static const QByteArray failure = [] {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QByteArray(strerror(errno));
            return QByteArray();
        }();
        return failure;
    }

    QString m_kind;
    QString m_folder;
    QByteArray m_whyNot;
    bool m_mounted = false;
    bool m_failing = false;
};

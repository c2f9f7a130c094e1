#include "bench/session_store.h"

#include "build_config.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("diagnosi.json");
constexpr char kTemporaryPrefix[] = ".diagnosi-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr qsizetype kUuidLength = 36;

// Closes a descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now and tells whether the close succeeded.
    bool reset()
    {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};

// Creates `path` and every missing parent with mode 0700.
bool makeFolder(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray prefix = slash < 0 ? path : path.left(slash);
        if (!prefix.isEmpty() && ::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isTemporaryName(const char *name)
{
    const QByteArray text(name);
    const qsizetype prefixLength = qsizetype(sizeof kTemporaryPrefix) - 1;
    const qsizetype suffixLength = qsizetype(sizeof kTemporarySuffix) - 1;
    if (text.size() != prefixLength + kUuidLength + suffixLength || !text.startsWith(kTemporaryPrefix)
        || !text.endsWith(kTemporarySuffix))
        return false;
    for (const char c : text.mid(prefixLength, kUuidLength)) {
        if (!(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Removes the temporary files that an interrupted save left in the folder: each
// holds a copy of a session and its token.
void removeTemporaryFiles(int folder)
{
    const int listing = ::dup(folder);
    if (listing < 0)
        return;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += result;
    }
    return true;
}

std::optional<QByteArray> readAll(int fd)
{
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t result = ::read(fd, buffer, sizeof buffer);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (result == 0)
            return bytes;
        bytes.append(buffer, result);
    }
}

} // namespace

std::optional<StoredSession> SessionStore::validSession(const LoadState &state)
{
    if (const auto *valid = std::get_if<Valid>(&state))
        return valid->session;
    return std::nullopt;
}

QString SessionStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + QString::fromLatin1(BuildConfig::bundleIdentifier);
}

QString SessionStore::defaultFile()
{
    return defaultDirectory() + QLatin1Char('/') + kFileName;
}

SessionStore::SessionStore(QString file) : m_file(std::move(file)) {}

SessionStore::LoadState SessionStore::load()
{
    const QDateTime moment = now();

    // A symbolic link or anything but a regular file is not ours to read.
    FileDescriptor fd(::open(QFile::encodeName(m_file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return None{};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return None{};
    const std::optional<QByteArray> bytes = readAll(fd.get());
    fd.reset();
    if (!bytes)
        return None{};

    const std::optional<StoredSession> session = StoredSession::fromJson(*bytes);
    if (!session || session->expiresAt <= moment) {
        clear();
        return Expired{};
    }
    return Valid{*session};
}

bool SessionStore::save(const StoredSession &session)
{
    const QFileInfo info(m_file);
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!makeFolder(folderPath))
        return failed(errno);
    FileDescriptor folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return failed(errno);
    ::fchmod(folder.get(), 0700); // a folder that already existed becomes private; a failure is not fatal

    const QByteArray bytes = session.toJson();
    removeTemporaryFiles(folder.get());

    const QByteArray temporary = kTemporaryPrefix
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1() + kTemporarySuffix;
    FileDescriptor fd(::openat(folder.get(), temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isOpen())
        return failed(errno);
    // The creation mode is narrowed by the umask; set it exactly.
    const bool written = ::fchmod(fd.get(), 0600) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    int error = errno;
    const bool closed = fd.reset();
    if (written && !closed)
        error = errno;
    if (!written || !closed) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return failed(error);
    }
    // rename replaces whatever is at the file's place, a symbolic link included,
    // without following it.
    if (::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0) {
        error = errno;
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return failed(error);
    }
    ::fsync(folder.get());
    return true;
}

bool SessionStore::failed(int error)
{
    m_lastSaveProblem = error == ENOSPC || error == EDQUOT ? SaveProblem::NoSpace : SaveProblem::NotWritable;
    return false;
}

bool SessionStore::clear()
{
    const QFileInfo info(m_file);
    const bool removed = ::unlink(QFile::encodeName(m_file).constData()) == 0;
    FileDescriptor folder(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen())
        removeTemporaryFiles(folder.get());
    return removed;
}

#include "app/private_temporary_folder.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The folder opened without following a link, when it is a folder of this user.
FileDescriptor openOurs(int rootFd)
{
    FileDescriptor folder(::openat(rootFd, PrivateTemporaryFolder::name, kDirectoryFlags));
    if (!folder.valid())
        return FileDescriptor(-1);
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return FileDescriptor(-1);
    return FileDescriptor(folder.release());
}

// Empties the open folder `fd` (closed here); a sub-folder is opened without
// following links, anything else (links included) is unlinked.
bool emptyFolder(int fd)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool complete = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *entryName = entry->d_name;
        if (qstrcmp(entryName, ".") == 0 || qstrcmp(entryName, "..") == 0)
            continue;
        const int child = ::openat(::dirfd(dir), entryName, kDirectoryFlags);
        if (child >= 0) {
            complete = emptyFolder(child) && complete;
            complete = ::unlinkat(::dirfd(dir), entryName, AT_REMOVEDIR) == 0 && complete;
        } else {
            complete = ::unlinkat(::dirfd(dir), entryName, 0) == 0 && complete;
        }
    }
    ::closedir(dir);
    return complete;
}

} // namespace

namespace PrivateTemporaryFolder {

QString path(const QString &temporaryRoot)
{
    return QDir(temporaryRoot).filePath(QString::fromLatin1(name));
}

std::optional<QString> ensure(const QString &temporaryRoot)
{
    const FileDescriptor root(::open(QFile::encodeName(temporaryRoot).constData(), kDirectoryFlags));
    if (!root.valid())
        return std::nullopt;
    if (::mkdirat(root.get(), name, 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    const FileDescriptor folder = openOurs(root.get());
    if (!folder.valid() || ::fchmod(folder.get(), 0700) != 0)
        return std::nullopt;
    return path(temporaryRoot);
}

bool remove(const QString &temporaryRoot)
{
    const FileDescriptor root(::open(QFile::encodeName(temporaryRoot).constData(), kDirectoryFlags));
    if (!root.valid())
        return false;
    FileDescriptor folder = openOurs(root.get());
    if (!folder.valid())
        return false;
    const bool emptied = emptyFolder(folder.release());
    return ::unlinkat(root.get(), name, AT_REMOVEDIR) == 0 && emptied;
}

} // namespace PrivateTemporaryFolder

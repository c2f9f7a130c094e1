#include "system/file_system_reader.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<QDateTime> modificationDate(const QByteArray &path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return std::nullopt;
#if defined(__APPLE__)
    const timespec &time = info.st_mtimespec;
#else
    const timespec &time = info.st_mtim;
#endif
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

class LocalFileSystem final : public FileSystemReader
{
public:
    explicit LocalFileSystem(QString root) : m_root(std::move(root)) {}

    std::optional<QList<FolderEntry>> listFolder(const QString &path) const override
    {
        const QByteArray folder = QFile::encodeName(m_root + path);
        DIR *directory = ::opendir(folder.constData());
        if (!directory)
            return std::nullopt;
        QList<FolderEntry> entries;
        errno = 0;
        while (const dirent *entry = ::readdir(directory)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            entries.append({QFile::decodeName(name), modificationDate(folder + '/' + name)});
        }
        const bool failed = errno != 0;
        ::closedir(directory);
        if (failed)
            return std::nullopt;
        return entries;
    }

    std::optional<QByteArray> readStart(const QString &path, qint64 maxBytes) const override
    {
        // Non-blocking, so that opening a named pipe returns at once; the type
        // is checked on the open descriptor, so it cannot change in between.
        const int fd = ::open(QFile::encodeName(m_root + path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        std::optional<QByteArray> content;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            QByteArray bytes(qMax<qint64>(maxBytes, 0), Qt::Uninitialized);
            qint64 filled = 0;
            bool failed = false;
            while (filled < bytes.size()) {
                const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0) {
                    failed = true;
                    break;
                }
                if (count == 0)
                    break;
                filled += count;
            }
            if (!failed) {
                bytes.truncate(filled);
                content = std::move(bytes);
            }
        }
        ::close(fd); // a failure to close loses nothing that was read
        return content;
    }

private:
    QString m_root;
};

} // namespace

std::shared_ptr<const FileSystemReader> localFileSystem(const QString &root)
{
    return std::make_shared<LocalFileSystem>(root);
}

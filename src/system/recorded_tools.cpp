#include "system/recorded_tools.h"

#include "core/tool_text.h"
#include "system/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace {

// A tool's output is kept up to the size the command runner keeps of a real
// tool's output.
constexpr qsizetype largestOutput = ChildProcess::defaultOutputLimit;

// What a fixture file holds, or why it cannot be an output.
struct FixtureRead {
    QString text;
    QString refusal; // empty: read
};

QString tooLarge()
{
    return QStringLiteral("is larger than %1 MiB").arg(largestOutput / (1024 * 1024));
}

// A file of the resources: nothing there is a link or a device, but a name may
// still climb out of the recordings' folder.
FixtureRead readResource(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("does not exist")};
    if (!info.isFile())
        return {{}, QStringLiteral("is not a regular file")};
    if (info.size() > largestOutput)
        return {{}, tooLarge()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot be opened: %1").arg(file.errorString())};
    return {QString::fromUtf8(file.readAll()), {}};
}

// A descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

QString failure(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("does not exist");
    return QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// A fixture opened, or why not.
struct FixtureOpen {
    Descriptor file;
    QString refusal; // empty: open
};

// A fixture is opened without waiting (a FIFO or a device does not block the
// open); a folder on its way is opened only to look in it.
constexpr int fileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
#if defined(O_PATH)
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
// As many links as the kernel follows in one name.
constexpr int mostLinks = 40;

// The parts of a path, without the empty ones and ".".
QByteArrayList pathParts(const QByteArray &path)
{
    QByteArrayList parts = path.split('/');
    parts.removeIf([](const QByteArray &part) { return part.isEmpty() || part == "."; });
    return parts;
}

// Opens `name`, relative and without "..", beneath the folder open as
// `folder`, whose path as named and as it really lies have these parts.
//
// Each part is opened by the kernel in the folder entered last and never
// through a link, so that nothing renamed or linked meanwhile leads out. A
// link is read and its target walked in its place: a relative target from the
// folder holding the link, ".." leaving the folder entered last, an absolute
// one only where it names the recordings' folder, as named or as it lies.
FixtureOpen walkBeneath(int folder, const QByteArray &name, const QList<QByteArrayList> &folderParts,
                        const QString &outside)
{
    std::vector<Descriptor> entered;
    QByteArrayList pending = pathParts(name);
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part == "..") {
            if (entered.empty())
                return {Descriptor(), outside};
            entered.pop_back();
            continue;
        }
        const int at = entered.empty() ? folder : entered.back().fd();
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(at, part.constData(), target, sizeof target);
        if (length >= 0) {
            if (++links > mostLinks)
                return {Descriptor(), failure(ELOOP)};
            if (std::size_t(length) == sizeof target)
                return {Descriptor(), failure(ENAMETOOLONG)};
            const QByteArray linked(target, length);
            QByteArrayList parts = pathParts(linked);
            if (linked.startsWith('/')) {
                const auto names = [&](const QByteArrayList &path) {
                    return parts.size() >= path.size() && std::equal(path.cbegin(), path.cend(), parts.cbegin());
                };
                const auto named = std::find_if(folderParts.cbegin(), folderParts.cend(), names);
                if (named == folderParts.cend())
                    return {Descriptor(), outside};
                parts.remove(0, named->size());
                entered.clear();
            }
            pending = parts + pending;
            continue;
        }
        if (errno != EINVAL)
            return {Descriptor(), failure(errno)};
        const bool last = pending.isEmpty();
        Descriptor next(::openat(at, part.constData(), (last ? fileFlags : folderFlags) | O_NOFOLLOW));
        if (!next.isOpen())
            return {Descriptor(), failure(errno)};
        if (last)
            return {std::move(next), {}};
        entered.push_back(std::move(next));
    }
    // The name ends on a folder, by ".." in a link's target.
    return {Descriptor(), QStringLiteral("is not a regular file")};
}

// Opens `name` beneath the folder open as `folder`, as walkBeneath() does.
// The kernel does it in one call where it can; the walk answers where the
// call is missing (an older kernel, a filter that forbids it) or fails (a
// link that leads out, or is absolute, or a name that is not there), so that
// a name is opened and refused alike on every kernel.
FixtureOpen openBeneath(int folder, const QByteArray &name, const QList<QByteArrayList> &folderParts,
                        const QString &outside)
{
#if defined(__linux__) && defined(SYS_openat2)
    open_how how{};
    how.flags = fileFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    Descriptor file(int(::syscall(SYS_openat2, folder, name.constData(), &how, sizeof how)));
    if (file.isOpen())
        return {std::move(file), {}};
#endif
    return walkBeneath(folder, name, folderParts, outside);
}

// The text of an open fixture whose status is `info`: only a regular file is
// read, at most one byte past the limit in case it grows meanwhile.
FixtureRead readFile(int fd, const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return {{}, QStringLiteral("is not a regular file")};
    if (info.st_size > largestOutput)
        return {{}, tooLarge()};
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {{}, QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
        if (count == 0)
            break;
        filled += count;
        if (filled == bytes.size() && filled <= largestOutput)
            bytes.resize(std::min(bytes.size() * 2, largestOutput + 1));
    }
    if (filled > largestOutput)
        return {{}, tooLarge()};
    bytes.truncate(filled);
    return {QString::fromUtf8(bytes), {}};
}

// The outputs of one recorded Mac: each file is read once, and every tool that
// names it shares the one text.
class FixtureFolder
{
public:
    explicit FixtureFolder(const QString &folder)
        : m_inResources(folder.startsWith(u':')),
          m_folder(QDir::cleanPath(m_inResources ? folder : QFileInfo(folder).absoluteFilePath()))
    {
        if (m_inResources)
            return;
        // The folder as it is named: a link on the way leads to it, and it
        // stays the one folder every fixture is opened beneath.
        m_descriptor = Descriptor(::open(QFile::encodeName(m_folder).constData(), folderFlags));
        m_folderError = m_descriptor.isOpen() ? 0 : errno;
        m_folderParts = {pathParts(QFile::encodeName(m_folder))};
        const QString canonical = QFileInfo(m_folder).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != m_folder)
            m_folderParts << pathParts(QFile::encodeName(canonical));
    }

    // The output in the file `name` under the folder, or the reason it is refused.
    FixtureRead read(const QString &name)
    {
        if (m_folderError == ENOENT || m_folderError == ENOTDIR)
            return {{}, QStringLiteral("lies in a folder that does not exist")};
        if (m_folderError != 0)
            return {{}, QStringLiteral("lies in a folder that cannot be opened: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(m_folderError)))};
        if (name.isEmpty())
            return {{}, QStringLiteral("is an empty name")};
        // The system ends a name at its first NUL: what follows would go unseen.
        if (name.contains(QChar(u'\0')))
            return {{}, QStringLiteral("holds a NUL character")};
        const QString inside = m_folder.endsWith(u'/') ? m_folder : m_folder + u'/';
        const QString outside =
            QStringLiteral("lies outside the recordings' folder %1").arg(quotedForMessage(m_folder));
        // A name that climbs out is refused as such, whether or not its file exists.
        const QString joined = QDir::cleanPath(m_folder + u'/' + name);
        if (!joined.startsWith(inside))
            return {{}, outside};
        if (m_inResources) {
            const auto known = m_readResources.constFind(joined);
            if (known != m_readResources.cend())
                return {*known, {}};
            FixtureRead read = readResource(joined);
            if (read.refusal.isEmpty())
                m_readResources.insert(joined, read.text);
            return read;
        }
        const FixtureOpen opened = openBeneath(m_descriptor.fd(), QFile::encodeName(joined.mid(inside.size())),
                                               m_folderParts, outside);
        if (!opened.refusal.isEmpty())
            return {{}, opened.refusal};
        struct stat info {};
        if (::fstat(opened.file.fd(), &info) != 0)
            return {{}, failure(errno)};
        const FileKey key{quint64(info.st_dev), quint64(info.st_ino)};
        const auto known = m_readFiles.constFind(key);
        if (known != m_readFiles.cend())
            return {*known, {}};
        FixtureRead read = readFile(opened.file.fd(), info);
        if (read.refusal.isEmpty())
            m_readFiles.insert(key, read.text);
        return read;
    }

private:
    using FileKey = std::pair<quint64, quint64>; // device, inode

    bool m_inResources;
    QString m_folder;
    Descriptor m_descriptor;
    int m_folderError = 0;
    QList<QByteArrayList> m_folderParts; // as named, and as it lies when that differs
    QHash<QString, QString> m_readResources;
    QHash<FileKey, QString> m_readFiles;
};

// The tool's path and arguments as one command line.
QString toolLine(const RecordedTool &tool)
{
    QStringList words{quotedForMessage(tool.path)};
    for (const QString &argument : tool.arguments)
        words << quotedForMessage(argument);
    return words.join(u' ');
}

} // namespace

QString quotedForMessage(const QString &text)
{
    bool plain = !text.isEmpty();
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\' || c.isSpace() || c.category() == QChar::Other_Control
            || isToolLineBreak(c.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            result += u'\\';
            result += c;
        } else if (c == u'\n')
            result += QStringLiteral("\\n");
        else if (c == u'\r')
            result += QStringLiteral("\\r");
        else if (c == u'\t')
            result += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || isToolLineBreak(c.unicode()))
            result += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'));
        else
            result += c;
    }
    return result + u'"';
}

std::optional<QList<RecordedTool>> readRecordedTools(const QJsonArray &tools, const QString &fixturesFolder,
                                                     QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    FixtureFolder folder(fixturesFolder);
    QList<RecordedTool> recorded;
    for (const QJsonValue &entry : tools) {
        const QJsonObject tool = entry.toObject();
        RecordedTool answer;
        answer.path = tool.value(QStringLiteral("path")).toString();
        if (answer.path.isEmpty())
            return fail(QStringLiteral("a tool without a \"path\""));
        for (const QJsonValue &argument : tool.value(QStringLiteral("arguments")).toArray())
            answer.arguments << argument.toString();
        if (tool.contains(QStringLiteral("fixture"))) {
            const QString name = tool.value(QStringLiteral("fixture")).toString();
            FixtureRead read = folder.read(name);
            if (!read.refusal.isEmpty())
                return fail(QStringLiteral("the output of %1 cannot be read: %2 %3")
                                .arg(toolLine(answer), quotedForMessage(name), read.refusal));
            answer.output = std::move(read.text);
        } else if (tool.contains(QStringLiteral("program"))) {
            const QJsonArray program = tool.value(QStringLiteral("program")).toArray();
            for (const QJsonValue &word : program)
                answer.program << word.toString();
            if (program.isEmpty() || !std::all_of(program.begin(), program.end(), [](const QJsonValue &word) {
                    return word.isString();
                }) || !QDir::isAbsolutePath(answer.program.constFirst()))
                return fail(QStringLiteral("the \"program\" of %1 is not the absolute path of a program and its arguments")
                                .arg(toolLine(answer)));
        } else if (tool.value(QStringLiteral("output")).isString()) {
            answer.output = tool.value(QStringLiteral("output")).toString();
        } else if (!tool.value(QStringLiteral("output")).isNull()) {
            return fail(QStringLiteral("%1 has neither a \"fixture\" nor an \"output\"").arg(toolLine(answer)));
        }
        recorded.append(answer);
    }
    return recorded;
}

const RecordedTool *findRecordedTool(const QList<RecordedTool> &tools, const QString &path,
                                     const QStringList &arguments)
{
    for (const RecordedTool &tool : tools) {
        if (tool.path == path && tool.arguments == arguments)
            return &tool;
    }
    return nullptr;
}

CommandRunner recordedCommandRunner(QList<RecordedTool> tools)
{
    return [tools = std::move(tools)](const QString &path, const QStringList &arguments,
                                      std::optional<std::chrono::milliseconds> timeLimit,
                                      std::stop_token stop) -> std::optional<QString> {
        if (stop.stop_requested())
            return std::nullopt;
        const RecordedTool *tool = findRecordedTool(tools, path, arguments);
        if (!tool)
            return std::nullopt;
        if (!tool->program.isEmpty())
            return runCommand(tool->program.constFirst(), tool->program.mid(1), timeLimit, std::move(stop));
        return tool->output;
    };
}

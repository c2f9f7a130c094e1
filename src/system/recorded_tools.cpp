#include "system/recorded_tools.h"

#include "core/tool_text.h"
#include "system/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file of the file system, already resolved to its canonical path. It is
// opened without waiting (a FIFO or a device does not block the open) and
// without following a link put in its place since, and only a regular file is
// read, at most one byte past the limit in case it grows meanwhile.
FixtureRead readFile(const QString &canonicalPath)
{
    const int fd = ::open(QFile::encodeName(canonicalPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {{}, QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {{}, QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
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
          m_folder(m_inResources ? QDir::cleanPath(folder) : QFileInfo(folder).canonicalFilePath())
    {
    }

    // The output in the file `name` under the folder, or the reason it is refused.
    FixtureRead read(const QString &name)
    {
        if (m_folder.isEmpty())
            return {{}, QStringLiteral("lies in a folder that does not exist")};
        if (name.isEmpty())
            return {{}, QStringLiteral("is an empty name")};
        const QString inside = m_folder.endsWith(u'/') ? m_folder : m_folder + u'/';
        const QString outside =
            QStringLiteral("lies outside the recordings' folder %1").arg(quotedForMessage(m_folder));
        // A name that climbs out is refused as such, whether or not its file exists.
        const QString joined = QDir::cleanPath(m_folder + u'/' + name);
        if (!joined.startsWith(inside))
            return {{}, outside};
        // The canonical path has every link resolved: what is really read.
        const QString path = m_inResources ? joined : QFileInfo(joined).canonicalFilePath();
        if (path.isEmpty())
            return {{}, QStringLiteral("does not exist")};
        if (!path.startsWith(inside))
            return {{}, outside};
        const auto known = m_read.constFind(path);
        if (known != m_read.cend())
            return {*known, {}};
        FixtureRead read = m_inResources ? readResource(path) : readFile(path);
        if (read.refusal.isEmpty())
            m_read.insert(path, read.text);
        return read;
    }

private:
    bool m_inResources;
    QString m_folder;
    QHash<QString, QString> m_read;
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
                                      std::optional<std::chrono::milliseconds>,
                                      std::stop_token stop) -> std::optional<QString> {
        if (stop.stop_requested())
            return std::nullopt;
        const RecordedTool *tool = findRecordedTool(tools, path, arguments);
        return tool ? tool->output : std::nullopt;
    };
}

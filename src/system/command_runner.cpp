#include "system/command_runner.h"

#include "system/child_process.h"

#include <QFile>
#include <QProcessEnvironment>

#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// An existing regular file that we may execute.
bool isExecutableFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    struct stat info {};
    return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(native.constData(), X_OK) == 0;
}

// UTF-8 with every ill-formed sequence replaced by one U+FFFD, where a sequence
// is the longest start of a well-formed character (the Unicode "maximal subpart"
// rule): "\xE2\x82A" gives "\uFFFDA", and a lone "\xFF" one U+FFFD.
// QString::fromUtf8 would replace byte by byte instead.
QString decodeUtf8(const QByteArray &bytes)
{
    const auto *input = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text(size, Qt::Uninitialized); // never more UTF-16 units than bytes
    QChar *output = text.data();
    qsizetype written = 0;
    qsizetype index = 0;
    while (index < size) {
        const unsigned char lead = input[index];
        if (lead < 0x80) {
            output[written++] = QChar(char16_t(lead));
            ++index;
            continue;
        }
        int needed = 0;
        char32_t codePoint = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            codePoint = lead & 0x0F;
            if (lead == 0xE0)
                lower = 0xA0; // no overlong forms
            else if (lead == 0xED)
                upper = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            codePoint = lead & 0x07;
            if (lead == 0xF0)
                lower = 0x90; // no overlong forms
            else if (lead == 0xF4)
                upper = 0x8F; // nothing above U+10FFFF
        } else {
            output[written++] = QChar::ReplacementCharacter;
            ++index;
            continue;
        }
        ++index;
        int found = 0;
        while (found < needed && index < size && input[index] >= lower && input[index] <= upper) {
            codePoint = (codePoint << 6) | (input[index] & 0x3F);
            lower = 0x80;
            upper = 0xBF;
            ++index;
            ++found;
        }
        if (found < needed) {
            output[written++] = QChar::ReplacementCharacter;
        } else if (codePoint >= 0x10000) {
            output[written++] = QChar::highSurrogate(codePoint);
            output[written++] = QChar::lowSurrogate(codePoint);
        } else {
            output[written++] = QChar(char16_t(codePoint));
        }
    }
    text.truncate(written);
    return text;
}

} // namespace

std::optional<QString> runCommand(const QString &path,
                                  const QStringList &arguments,
                                  std::optional<std::chrono::milliseconds> timeLimit,
                                  std::stop_token stop)
{
    if (!isExecutableFile(path))
        return std::nullopt;
    if (stop.stop_requested())
        return std::nullopt;

    // Tools print their fixed, untranslated texts in the C locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));

    const std::shared_ptr<ChildProcess> child = ChildProcess::create(path, arguments, environment);
    try {
        child->start();
    } catch (const std::system_error &) {
        return std::nullopt;
    }

    // On the monotonic clock: a wall-clock change must not move the limit.
    std::optional<Clock::time_point> deadline;
    if (timeLimit)
        deadline = Clock::now() + *timeLimit;

    bool cancelled = false;
    const ChildProcess::Result result = child->wait([&] {
        if (stop.stop_requested()) {
            cancelled = true;
            return true;
        }
        return deadline && Clock::now() >= *deadline;
    });
    if (cancelled)
        return std::nullopt;
    return decodeUtf8(result.output);
}

CommandRunner systemCommandRunner()
{
    return &runCommand;
}

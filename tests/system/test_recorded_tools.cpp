// The tool outputs of a recorded Mac are read only from regular files inside
// the recordings' folder, of at most a tool's output size, each file once;
// anything else is refused with one line naming the tool and the reason. The
// kernel opens them beneath the folder: with openat2() where it has it, and by
// the walk one component at a time where it has not, which the tests of what
// is opened also run, on a thread whose openat2() answers as an older
// kernel's does.
#include "support/entry_swapper.h"
#include "system/child_process.h"
#include "system/recorded_mac.h"
#include "system/recorded_tools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstddef>
#include <thread>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {

// A description's "tools" list of one ioreg call answered from `fixture`.
QJsonArray ioregFrom(const QString &fixture)
{
    return {QJsonObject{{"path", "/usr/sbin/ioreg"}, {"arguments", QJsonArray{"-a", "-rd1"}}, {"fixture", fixture}}};
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(contents) == contents.size();
}

// Makes openat2() fail with ENOSYS on the calling thread, as on a kernel
// without it; false when the system lets no filter be set.
bool withoutOpenat2()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// What readRecordedTools() answers.
struct ToolsRead {
    std::optional<QList<RecordedTool>> tools;
    QString error;
};

// readRecordedTools() on a thread of its own, whose openat2() is missing
// unless `kernelCall`.
ToolsRead readOnThread(const QJsonArray &tools, const QString &folder, bool kernelCall)
{
    ToolsRead read;
    std::thread([&] {
        if (!kernelCall && !withoutOpenat2()) {
            read.error = QStringLiteral("no system call filter: %1").arg(qt_error_string(errno));
            return;
        }
        read.tools = readRecordedTools(tools, folder, &read.error);
    }).join();
    return read;
}

// Adds the rows `add` makes, once as they are and once for the walk.
template<typename Add>
void bothWays(Add add)
{
    QTest::addColumn<bool>("kernelCall"); // false: openat2() is missing
    add(QString(), true);
    add(QStringLiteral(" (walk)"), false);
}

} // namespace

class TestRecordedTools : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fixtureIsRefused_data();
    void fixtureIsRefused();
    void fixtureInsideIsReadOnceAndShared_data();
    void fixtureInsideIsReadOnceAndShared();
    void shippedRecordingsStayInTheirResources();
    void messageNamesStayOnOneLine_data();
    void messageNamesStayOnOneLine();
    void programRunsInTheToolsPlace();
    void programIsRefused_data();
    void programIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder; // the recordings' folder, under m_root
};

void TestRecordedTools::init()
{
    // <root>/recordings holds the outputs; <root>/outside/hw.txt lies beside it.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = m_root->filePath(QStringLiteral("recordings"));
    QVERIFY(writeFile(m_folder + QStringLiteral("/ioreg/expert.plist"), "<plist>inside</plist>\n"));
    QVERIFY(writeFile(m_root->filePath(QStringLiteral("outside/hw.txt")), "Serial Number: OUTSIDE1\n"));
}

void TestRecordedTools::fixtureIsRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("setUp"); // what is put at <recordings>/ioreg/made before reading
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("loads");     // while the set-up keeps changing

    const QString outside = QStringLiteral("lies outside the recordings' folder");
    bothWays([&](const QString &way, bool kernelCall) {
        const auto row = [&](const char *name, const QString &fixture, const QString &setUp, const QString &reason,
                             int loads = 1) {
            QTest::newRow(qPrintable(QLatin1String(name) + way)) << fixture << setUp << reason << loads << kernelCall;
        };
        row("climbs out", "../outside/hw.txt", "", outside);
        row("climbs out and back in elsewhere", "ioreg/../../outside/hw.txt", "", outside);
        row("climbs out to nothing", "../outside/gone.txt", "", outside);
        row("absolute name stays under the folder", "/etc/passwd", "", "does not exist");
        row("link inside to a file outside", "ioreg/made", "link to outside", outside);
        row("link inside to a folder outside", "ioreg/made/hw.txt", "link to outside folder", outside);
        row("relative link inside to a folder outside", "ioreg/made/hw.txt", "relative link to outside folder",
            outside);
        row("/dev/zero through ..", "../../../../../../../../../../dev/zero", "", outside);
        row("link inside to /dev/zero", "ioreg/made", "link to /dev/zero", outside);
        row("FIFO", "ioreg/made", "fifo", "is not a regular file");
        row("folder", "ioreg", "", "is not a regular file");
        row("larger than a tool's output", "ioreg/made", "too large", "is larger than 64 MiB");
        row("missing", "ioreg/gone.plist", "", "does not exist");
        row("link to nothing", "ioreg/made", "dangling link", "does not exist");
        row("link to itself", "ioreg/made/hw.txt", "link to itself", "Too many levels of symbolic links");
        row("empty name", "", "", "is an empty name");
        // The system would read the name only up to the NUL, through the link.
        row("NUL after a link to a folder outside", QStringLiteral("ioreg/made/hw.txt") + QChar(0),
            "relative link to outside folder", "\"ioreg/made/hw.txt\\u0000\" holds a NUL character");
        // <recordings>/ioreg/made is exchanged with a link to the folder
        // outside while it is read: whichever it is when opened, the name is
        // refused (made is empty), never read outside.
        row("folder on the way swapped for a link out", "ioreg/made/hw.txt", "swapping", "ioreg/made/hw.txt",
            2000);
        row("folder two deep swapped for a link out", "ioreg/made/deep/hw.txt", "swapping deep",
            "ioreg/made/deep/hw.txt", 2000);
    });
}

void TestRecordedTools::fixtureIsRefused()
{
    QFETCH(QString, fixture);
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    QFETCH(int, loads);
    QFETCH(bool, kernelCall);

    const QString made = m_folder + QStringLiteral("/ioreg/made");
    const QByteArray madeName = QFile::encodeName(made);
    std::unique_ptr<EntrySwapper> swapper;
    if (setUp == QLatin1String("link to outside")) {
        QVERIFY(QFile::link(m_root->filePath(QStringLiteral("outside/hw.txt")), made));
    } else if (setUp == QLatin1String("link to outside folder")) {
        QVERIFY(QFile::link(m_root->filePath(QStringLiteral("outside")), made));
    } else if (setUp == QLatin1String("relative link to outside folder")) {
        QVERIFY(QFile::link(QStringLiteral("../../outside"), made));
    } else if (setUp == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), made));
    } else if (setUp == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(m_folder + QStringLiteral("/ioreg/gone"), made));
    } else if (setUp == QLatin1String("link to itself")) {
        QVERIFY(QFile::link(QStringLiteral("made"), made));
    } else if (setUp == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(madeName.constData(), 0600), 0);
    } else if (setUp == QLatin1String("too large")) {
        // Sparse: one byte over the limit costs no disk.
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ChildProcess::defaultOutputLimit + 1));
    } else if (setUp == QLatin1String("swapping")) {
        QVERIFY(QDir().mkpath(made));
        QVERIFY(QFile::link(QStringLiteral("../../outside"), made + QStringLiteral("-link")));
        swapper = std::make_unique<EntrySwapper>(made, made + QStringLiteral("-link"));
    } else if (setUp == QLatin1String("swapping deep")) {
        QVERIFY(writeFile(m_root->filePath(QStringLiteral("outside/deep/hw.txt")), "Serial Number: OUTSIDE1\n"));
        QVERIFY(QDir().mkpath(made + QStringLiteral("/deep")));
        QVERIFY(QFile::link(QStringLiteral("../../../outside/deep"), made + QStringLiteral("/deep-link")));
        swapper = std::make_unique<EntrySwapper>(made + QStringLiteral("/deep"), made + QStringLiteral("/deep-link"));
    }

    for (int load = 0; load < loads; ++load) {
        const ToolsRead read = readOnThread(ioregFrom(fixture), m_folder, kernelCall);
        QVERIFY2(!read.tools, qPrintable(read.tools && read.tools->constFirst().output
                                             ? *read.tools->constFirst().output
                                             : read.error));
        const QString &error = read.error;
        QVERIFY2(error.startsWith(QStringLiteral("the output of /usr/sbin/ioreg -a -rd1 cannot be read: ")),
                 qPrintable(error));
        QVERIFY2(error.endsWith(reason) || error.contains(reason + u' '), qPrintable(error));
        QVERIFY2(!error.contains(u'\n'), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("OUTSIDE1")), qPrintable(error));
    }
    if (swapper)
        QVERIFY(swapper->stop());
}

void TestRecordedTools::fixtureInsideIsReadOnceAndShared_data()
{
    bothWays([](const QString &way, bool kernelCall) {
        QTest::newRow(qPrintable(QStringLiteral("inside") + way)) << kernelCall;
    });
}

void TestRecordedTools::fixtureInsideIsReadOnceAndShared()
{
    QFETCH(bool, kernelCall);

    // A name may wander through ".." and links, absolute or relative, to a
    // file or a folder, as long as it ends inside.
    QVERIFY(QFile::link(m_folder + QStringLiteral("/ioreg/expert.plist"), m_folder + QStringLiteral("/ioreg/alias")));
    QVERIFY(QFile::link(QStringLiteral("../ioreg/./expert.plist"), m_folder + QStringLiteral("/ioreg/relative")));
    QVERIFY(QFile::link(QStringLiteral("ioreg"), m_folder + QStringLiteral("/folder-link")));
    QVERIFY(QFile::link(QStringLiteral("folder-link/../folder-link/alias"), m_folder + QStringLiteral("/chain")));
    QJsonArray tools = ioregFrom(QStringLiteral("ioreg/expert.plist"));
    const QString names[] = {"ioreg/../ioreg/expert.plist", "ioreg/alias", "ioreg/relative",
                             "folder-link/expert.plist", "chain"};
    for (const QString &name : names)
        tools.append(QJsonObject{{"path", "/usr/sbin/ioreg"}, {"arguments", QJsonArray{name}}, {"fixture", name}});
    tools.append(QJsonObject{{"path", "/usr/bin/csrutil"}, {"arguments", QJsonArray{"status"}}, {"output", "inline\n"}});
    // The folder itself may be named through a link or with "..".
    const QString viaLink = m_root->filePath(QStringLiteral("again"));
    QVERIFY(QFile::link(m_folder, viaLink));

    for (const QString &folder : {m_folder, viaLink, m_folder + QStringLiteral("/ioreg/..")}) {
        const ToolsRead read = readOnThread(tools, folder, kernelCall);
        QVERIFY2(read.tools, qPrintable(folder + u' ' + read.error));
        QCOMPARE(read.tools->size(), tools.size());
        for (qsizetype i = 0; i + 1 < tools.size(); ++i) {
            QCOMPARE(read.tools->at(i).output, std::optional<QString>(QStringLiteral("<plist>inside</plist>\n")));
            // One text for the one file, not a copy per tool.
            QCOMPARE(read.tools->at(i).output->constData(), read.tools->at(0).output->constData());
        }
        QCOMPARE(read.tools->constLast().output, std::optional<QString>(QStringLiteral("inline\n")));
    }
}

void TestRecordedTools::shippedRecordingsStayInTheirResources()
{
    QVERIFY(shippedRecordedMacs().contains(QStringLiteral("m1-laptop"))); // loads the resources
    const QString shipped = QStringLiteral(":/recorded-macs");
    QString error;
    const auto read = readRecordedTools(ioregFrom(QStringLiteral("csrutil/status-enabled.txt")), shipped, &error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(read->constFirst().output && !read->constFirst().output->isEmpty());

    QCOMPARE(readRecordedTools(ioregFrom(QStringLiteral("../recorded-macs-other/x.txt")), shipped, &error), std::nullopt);
    QVERIFY2(error.endsWith(QStringLiteral("lies outside the recordings' folder :/recorded-macs")), qPrintable(error));
    QCOMPARE(readRecordedTools(ioregFrom(QStringLiteral("csrutil/gone.txt")), shipped, &error), std::nullopt);
    QVERIFY2(error.endsWith(QStringLiteral("does not exist")), qPrintable(error));
    QCOMPARE(readRecordedTools(ioregFrom(QStringLiteral("csrutil")), shipped, &error), std::nullopt);
    QVERIFY2(error.endsWith(QStringLiteral("is not a regular file")), qPrintable(error));
}

void TestRecordedTools::messageNamesStayOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain word") << "/usr/sbin/ioreg" << "/usr/sbin/ioreg";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("space") << "a b" << "\"a b\"";
    QTest::newRow("line feed") << "ioreg/a\nb.plist" << "\"ioreg/a\\nb.plist\"";
    QTest::newRow("carriage return and tab") << "a\rb\tc" << "\"a\\rb\\tc\"";
    QTest::newRow("quote and backslash") << "a\"b\\c" << "\"a\\\"b\\\\c\"";
    QTest::newRow("other line breaks") << QStringLiteral("a\u2028b\u0085c\u000bd") << "\"a\\u2028b\\u0085c\\u000bd\"";
    QTest::newRow("not ASCII") << "città" << "città";
}

void TestRecordedTools::messageNamesStayOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(quotedForMessage(text), shown);

    // In a refusal, the tool, its arguments and the fixture's name alike.
    const QJsonArray tools{QJsonObject{{"path", text.isEmpty() ? "/usr/sbin/ioreg" : text},
                                       {"arguments", QJsonArray{text}}, {"fixture", text.isEmpty() ? "x" : text}}};
    QString error;
    QCOMPARE(readRecordedTools(tools, m_folder, &error), std::nullopt);
    for (const QChar c : error)
        QVERIFY2(c.category() != QChar::Other_Control && c != QChar(0x2028), qPrintable(error));
    QVERIFY2(error.contains(shown), qPrintable(error));
}

void TestRecordedTools::programRunsInTheToolsPlace()
{
    const QString started = m_root->filePath(QStringLiteral("started"));
    const QJsonArray tools{
        QJsonObject{{"path", "/usr/bin/csrutil"},
                    {"arguments", QJsonArray{"status"}},
                    {"program", QJsonArray{"/bin/sh", "-c", "echo \"$1\"; echo error >&2", "sh", "stand-in"}}},
        QJsonObject{{"path", "/usr/sbin/ioreg"},
                    {"arguments", QJsonArray{"-a"}},
                    {"program", QJsonArray{"/bin/sh", "-c", "touch \"$1\"; exec sleep 30", "sh", started}}}};
    QString error;
    const auto read = readRecordedTools(tools, m_folder, &error);
    QVERIFY2(read, qPrintable(error));
    const CommandRunner runner = recordedCommandRunner(*read);

    // Its output is the tool's, as a real tool's is.
    QCOMPARE(runner(QStringLiteral("/usr/bin/csrutil"), {QStringLiteral("status")}, std::chrono::seconds(30), {}),
             std::optional<QString>(QStringLiteral("stand-in\nerror\n")));
    // It runs only for its own arguments.
    QCOMPARE(runner(QStringLiteral("/usr/bin/csrutil"), {}, std::chrono::seconds(30), {}), std::nullopt);

    // The call's stop reaches it: stopped while it runs, it gives nothing.
    std::stop_source stop;
    std::optional<QString> output = QStringLiteral("not run");
    std::thread caller([&] {
        output = runner(QStringLiteral("/usr/sbin/ioreg"), {QStringLiteral("-a")}, std::nullopt, stop.get_token());
    });
    QTRY_VERIFY(QFile::exists(started));
    stop.request_stop();
    caller.join();
    QCOMPARE(output, std::nullopt);
    QCOMPARE(ChildProcess::registeredCount(), std::size_t(0));
}

void TestRecordedTools::programIsRefused_data()
{
    QTest::addColumn<QJsonValue>("program");
    QTest::newRow("empty") << QJsonValue(QJsonArray{});
    QTest::newRow("not a list") << QJsonValue("/bin/sh");
    QTest::newRow("relative path") << QJsonValue(QJsonArray{"sh", "-c", "true"});
    QTest::newRow("argument not a string") << QJsonValue(QJsonArray{"/bin/sh", 1});
}

void TestRecordedTools::programIsRefused()
{
    QFETCH(QJsonValue, program);
    const QJsonArray tools{QJsonObject{{"path", "/usr/bin/csrutil"}, {"arguments", QJsonArray{"status"}},
                                       {"program", program}}};
    QString error;
    QCOMPARE(readRecordedTools(tools, m_folder, &error), std::nullopt);
    QCOMPARE(error, QStringLiteral("the \"program\" of /usr/bin/csrutil status is not the absolute path of a "
                                   "program and its arguments"));
}

QTEST_GUILESS_MAIN(TestRecordedTools)
#include "test_recorded_tools.moc"

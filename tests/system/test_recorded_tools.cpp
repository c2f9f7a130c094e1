// The tool outputs of a recorded Mac are read only from regular files inside
// the recordings' folder, of at most a tool's output size, each file once;
// anything else is refused with one line naming the tool and the reason.
#include "system/child_process.h"
#include "system/recorded_mac.h"
#include "system/recorded_tools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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

} // namespace

class TestRecordedTools : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fixtureIsRefused_data();
    void fixtureIsRefused();
    void fixtureInsideIsReadOnceAndShared();
    void shippedRecordingsStayInTheirResources();
    void messageNamesStayOnOneLine_data();
    void messageNamesStayOnOneLine();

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

    const QString outside = QStringLiteral("lies outside the recordings' folder");
    QTest::newRow("climbs out") << "../outside/hw.txt" << "" << outside;
    QTest::newRow("climbs out and back in elsewhere") << "ioreg/../../outside/hw.txt" << "" << outside;
    QTest::newRow("climbs out to nothing") << "../outside/gone.txt" << "" << outside;
    QTest::newRow("absolute name stays under the folder") << "/etc/passwd" << "" << "does not exist";
    QTest::newRow("link inside to a file outside") << "ioreg/made" << "link to outside" << outside;
    QTest::newRow("link inside to a folder outside") << "ioreg/made/hw.txt" << "link to outside folder" << outside;
    QTest::newRow("/dev/zero through ..") << "../../../../../../../../../../dev/zero" << "" << outside;
    QTest::newRow("link inside to /dev/zero") << "ioreg/made" << "link to /dev/zero" << outside;
    QTest::newRow("FIFO") << "ioreg/made" << "fifo" << "is not a regular file";
    QTest::newRow("folder") << "ioreg" << "" << "is not a regular file";
    QTest::newRow("larger than a tool's output") << "ioreg/made" << "too large" << "is larger than 64 MiB";
    QTest::newRow("missing") << "ioreg/gone.plist" << "" << "does not exist";
    QTest::newRow("link to nothing") << "ioreg/made" << "dangling link" << "does not exist";
    QTest::newRow("empty name") << "" << "" << "is an empty name";
}

void TestRecordedTools::fixtureIsRefused()
{
    QFETCH(QString, fixture);
    QFETCH(QString, setUp);
    QFETCH(QString, reason);

    const QString made = m_folder + QStringLiteral("/ioreg/made");
    const QByteArray madeName = QFile::encodeName(made);
    if (setUp == QLatin1String("link to outside")) {
        QVERIFY(QFile::link(m_root->filePath(QStringLiteral("outside/hw.txt")), made));
    } else if (setUp == QLatin1String("link to outside folder")) {
        QVERIFY(QFile::link(m_root->filePath(QStringLiteral("outside")), made));
    } else if (setUp == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), made));
    } else if (setUp == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(m_folder + QStringLiteral("/ioreg/gone"), made));
    } else if (setUp == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(madeName.constData(), 0600), 0);
    } else if (setUp == QLatin1String("too large")) {
        // Sparse: one byte over the limit costs no disk.
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ChildProcess::defaultOutputLimit + 1));
    }

    QString error;
    QCOMPARE(readRecordedTools(ioregFrom(fixture), m_folder, &error), std::nullopt);
    QVERIFY2(error.startsWith(QStringLiteral("the output of /usr/sbin/ioreg -a -rd1 cannot be read: ")), qPrintable(error));
    QVERIFY2(error.endsWith(reason) || error.contains(reason + u' '), qPrintable(error));
    QVERIFY2(!error.contains(u'\n'), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("OUTSIDE1")), qPrintable(error));
}

void TestRecordedTools::fixtureInsideIsReadOnceAndShared()
{
    // A name may wander through ".." and links as long as it ends inside.
    QVERIFY(QFile::link(m_folder + QStringLiteral("/ioreg/expert.plist"), m_folder + QStringLiteral("/ioreg/alias")));
    QJsonArray tools = ioregFrom(QStringLiteral("ioreg/expert.plist"));
    tools.append(QJsonObject{{"path", "/usr/sbin/ioreg"}, {"arguments", QJsonArray{"-l"}},
                             {"fixture", "ioreg/../ioreg/expert.plist"}});
    tools.append(QJsonObject{{"path", "/usr/sbin/ioreg"}, {"arguments", QJsonArray{"-c"}}, {"fixture", "ioreg/alias"}});
    tools.append(QJsonObject{{"path", "/usr/bin/csrutil"}, {"arguments", QJsonArray{"status"}}, {"output", "inline\n"}});
    // The folder itself may be named through a link or with "..".
    const QString viaLink = m_root->filePath(QStringLiteral("again"));
    QVERIFY(QFile::link(m_folder, viaLink));

    for (const QString &folder : {m_folder, viaLink, m_folder + QStringLiteral("/ioreg/..")}) {
        QString error;
        const std::optional<QList<RecordedTool>> read = readRecordedTools(tools, folder, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->size(), 4);
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(read->at(i).output, std::optional<QString>(QStringLiteral("<plist>inside</plist>\n")));
            // One text for the one file, not a copy per tool.
            QCOMPARE(read->at(i).output->constData(), read->at(0).output->constData());
        }
        QCOMPARE(read->at(3).output, std::optional<QString>(QStringLiteral("inline\n")));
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

QTEST_GUILESS_MAIN(TestRecordedTools)
#include "test_recorded_tools.moc"

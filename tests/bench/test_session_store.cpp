#include "bench/session_store.h"

#include "build_config.h"
#include "support/sample_session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(StoredSession)

namespace {

const QDateTime kNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

StoredSession sampleSession()
{
    return ::sampleSession(kNow);
}

int modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList temporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".diagnosi-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestSessionStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_folder;

    SessionStore makeStore()
    {
        SessionStore store(m_folder + QStringLiteral("/diagnosi.json"));
        store.now = [] { return kNow; };
        return store;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_folder = m_root.filePath(QStringLiteral("data/it.hollisk.velmyr.mac"));
        QDir(m_folder).removeRecursively();
    }

    void defaultFileIsNamedAfterTheBundle()
    {
        QCOMPARE(SessionStore::defaultFile(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/it.hollisk.velmyr.mac/diagnosi.json"));
        QCOMPARE(QString::fromLatin1(BuildConfig::bundleIdentifier), QStringLiteral("it.hollisk.velmyr.mac"));
    }

    void savedSessionReadsBackValid_data()
    {
        QTest::addColumn<StoredSession>("session");
        QTest::newRow("required members only") << sampleSession();
        StoredSession full = sampleSession();
        full.micRelaunchDone = true;
        full.pendingFrames = QStringList{QStringLiteral("{\"type\":\"test_result\"}"), QStringLiteral("{\"a\":1}")};
        full.language = QStringLiteral("en");
        full.heldRequests = QStringList{QStringLiteral("{\"type\":\"run_test\",\"test_code\":\"backlight\"}")};
        full.preparation = QJsonObject{{"preflight_done", true}, {"advanced", QJsonObject{{"declined", "x"}}}};
        QTest::newRow("every member") << full;
        StoredSession empty = sampleSession();
        empty.pendingFrames = QStringList{};
        empty.micRelaunchDone = false;
        QTest::newRow("empty pending frames") << empty;
    }
    void savedSessionReadsBackValid()
    {
        QFETCH(StoredSession, session);
        SessionStore store = makeStore();
        QVERIFY(store.save(session));
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::Valid{session}));
    }

    void absentMembersAreLeftOut()
    {
        SessionStore store = makeStore();
        StoredSession session = sampleSession();
        QVERIFY(store.save(session));
        QJsonObject written = QJsonDocument::fromJson(readFile(store.file())).object();
        QCOMPARE(written.keys(), (QStringList{"diagnosis_id", "expires_at", "store_name", "token"}));
        QCOMPARE(written.value("expires_at").toString(), QStringLiteral("2025-03-01T11:00:00Z"));

        session.pendingFrames = QStringList{};
        QVERIFY(store.save(session));
        written = QJsonDocument::fromJson(readFile(store.file())).object();
        QVERIFY(written.value("pending_frames").isArray());
        QVERIFY(written.value("pending_frames").toArray().isEmpty());
    }

    void fractionOfSecondIsNotWritten()
    {
        SessionStore store = makeStore();
        StoredSession session = sampleSession();
        session.expiresAt = session.expiresAt.addMSecs(123);
        QVERIFY(store.save(session));
        QCOMPARE(QJsonDocument::fromJson(readFile(store.file())).object().value("expires_at").toString(),
                 QStringLiteral("2025-03-01T11:00:00Z"));
        QVERIFY(std::holds_alternative<SessionStore::Valid>(store.load()));
    }

    void fileIsJudged_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");

        const auto file = [](const char *expiresAt, const char *extra = "") {
            return QByteArray("{\"diagnosis_id\":\"d\",\"token\":\"t\",\"store_name\":\"s\",\"expires_at\":\"") + expiresAt
                + '"' + extra + '}';
        };
        QTest::newRow("future") << file("2025-03-01T10:00:01Z") << true;
        QTest::newRow("offset") << file("2025-03-01T12:00:01+02:00") << true;
        QTest::newRow("null optionals")
            << file("2025-03-01T11:00:00Z", ",\"mic_relaunch_done\":null,\"pending_frames\":null,\"language\":null,"
                                            "\"held_requests\":null,\"preparation\":null")
            << true;
        QTest::newRow("unknown keys") << file("2025-03-01T11:00:00Z", ",\"extra\":[1,2]") << true;
        QTest::newRow("at the moment of reading") << file("2025-03-01T10:00:00Z") << false;
        QTest::newRow("offset at the moment of reading") << file("2025-03-01T11:00:00+01:00") << false;
        QTest::newRow("past") << file("2025-02-28T10:00:00Z") << false;
        QTest::newRow("fraction of a second") << file("2025-03-01T11:00:00.000Z") << false;
        QTest::newRow("date without time") << file("2025-03-02") << false;
        QTest::newRow("no zone") << file("2025-03-01T11:00:00") << false;
        QTest::newRow("impossible day") << file("2025-02-30T11:00:00Z") << false;
        QTest::newRow("not JSON") << QByteArray("{\"diagnosis_id\":") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("array") << QByteArray("[]") << false;
        QTest::newRow("missing token")
            << QByteArray("{\"diagnosis_id\":\"d\",\"store_name\":\"s\",\"expires_at\":\"2025-03-01T11:00:00Z\"}") << false;
        QTest::newRow("token not a string")
            << QByteArray("{\"diagnosis_id\":\"d\",\"token\":7,\"store_name\":\"s\",\"expires_at\":\"2025-03-01T11:00:00Z\"}")
            << false;
        QTest::newRow("expiry as a number")
            << QByteArray("{\"diagnosis_id\":\"d\",\"token\":\"t\",\"store_name\":\"s\",\"expires_at\":1740826800}") << false;
        QTest::newRow("flag as text") << file("2025-03-01T11:00:00Z", ",\"mic_relaunch_done\":\"true\"") << false;
        QTest::newRow("frames not an array") << file("2025-03-01T11:00:00Z", ",\"pending_frames\":\"a\"") << false;
        QTest::newRow("language not text") << file("2025-03-01T11:00:00Z", ",\"language\":[\"it\"]") << false;
        QTest::newRow("requests not an array") << file("2025-03-01T11:00:00Z", ",\"held_requests\":{}") << false;
        QTest::newRow("preparation not an object") << file("2025-03-01T11:00:00Z", ",\"preparation\":[]") << false;
    }
    void fileIsJudged()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        SessionStore store = makeStore();
        QVERIFY(QDir().mkpath(m_folder));
        writeFile(store.file(), content);

        const SessionStore::LoadState state = store.load();
        if (valid) {
            QVERIFY(std::holds_alternative<SessionStore::Valid>(state));
            QVERIFY(QFile::exists(store.file()));
        } else {
            QCOMPARE(state, SessionStore::LoadState(SessionStore::Expired{}));
            QVERIFY(!QFile::exists(store.file()));
        }
    }

    void membersAreRead()
    {
        SessionStore store = makeStore();
        QVERIFY(QDir().mkpath(m_folder));
        writeFile(store.file(),
                  "{\"diagnosis_id\":\"d-1\",\"token\":\"t-1\",\"store_name\":\"Negozio\",\"expires_at\":\"2025-03-01T12:30:00+02:00\","
                  "\"mic_relaunch_done\":true,\"pending_frames\":[\"f1\",\"f2\"],\"language\":\"de\","
                  "\"held_requests\":[\"r1\",7,\"r2\"],\"preparation\":{\"preflight_done\":true}}");
        StoredSession expected;
        expected.diagnosisId = "d-1";
        expected.token = "t-1";
        expected.storeName = "Negozio";
        expected.expiresAt = QDateTime(QDate(2025, 3, 1), QTime(10, 30), Qt::UTC);
        expected.micRelaunchDone = true;
        expected.pendingFrames = QStringList{"f1", "f2"};
        expected.language = "de";
        // A damaged request loses only itself.
        expected.heldRequests = QStringList{"r1", "r2"};
        expected.preparation = QJsonObject{{"preflight_done", true}};
        QTest::ignoreMessage(QtWarningMsg, "The saved request 2 of 3 is not a message and is dropped");
        QCOMPARE(SessionStore::validSession(store.load()), std::optional<StoredSession>(expected));
    }

    void missingFileIsNone()
    {
        SessionStore store = makeStore();
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
        QVERIFY(!QDir(m_folder).exists());
    }

    void unreadableFileIsNoneAndStays()
    {
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the super-user");
        SessionStore store = makeStore();
        QVERIFY(store.save(sampleSession()));
        QVERIFY(::chmod(QFile::encodeName(store.file()).constData(), 0) == 0);
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
        QVERIFY(QFile::exists(store.file()));
    }

    // Neither a folder nor a named pipe at the file's place is read; the pipe must
    // not block the start-up.
    void specialFileIsNone()
    {
        SessionStore store = makeStore();
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(::mkfifo(QFile::encodeName(store.file()).constData(), 0600) == 0);
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
        QVERIFY(QFile::remove(store.file()));
        QVERIFY(QDir().mkpath(store.file()));
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
        QVERIFY(QFileInfo(store.file()).isDir());
    }

    void folderAndFileArePrivate()
    {
        const mode_t previous = ::umask(0);
        SessionStore store = makeStore();
        const bool saved = store.save(sampleSession());
        ::umask(previous);
        QVERIFY(saved);
        QCOMPARE(modeOf(m_folder), 0700);
        QCOMPARE(modeOf(QFileInfo(m_folder).absolutePath()), 0700); // a created parent too
        QCOMPARE(modeOf(store.file()), 0600);
        QCOMPARE(temporaryFiles(m_folder), QStringList());
    }

    void widerFolderIsNarrowed()
    {
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
        SessionStore store = makeStore();
        QVERIFY(store.save(sampleSession()));
        QCOMPARE(modeOf(m_folder), 0700);
    }

    // The new content takes the file's place by a rename: a reader that opened the
    // old file (here: a second link to it) never sees a half-written file.
    void saveReplacesTheFileWhole()
    {
        SessionStore store = makeStore();
        StoredSession first = sampleSession();
        QVERIFY(store.save(first));
        const QString oldLink = m_folder + QStringLiteral("/old-link");
        QVERIFY(::link(QFile::encodeName(store.file()).constData(), QFile::encodeName(oldLink).constData()) == 0);

        StoredSession second = sampleSession();
        second.language = QStringLiteral("fr");
        QVERIFY(store.save(second));
        QCOMPARE(readFile(oldLink), first.toJson());
        QCOMPARE(readFile(store.file()), second.toJson());
    }

    void failedSaveLeavesNoTemporaryFile()
    {
        SessionStore store = makeStore();
        // A non-empty folder where the file should be: the final rename fails.
        QVERIFY(QDir().mkpath(store.file() + QStringLiteral("/inside")));
        QVERIFY(!store.save(sampleSession()));
        QCOMPARE(temporaryFiles(m_folder), QStringList());
        QVERIFY(QFileInfo(store.file()).isDir());
    }

    void leftOverTemporaryFilesAreRemoved()
    {
        QVERIFY(QDir().mkpath(m_folder));
        const QString leftOver = QStringLiteral(".diagnosi-0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.tmp");
        const QStringList unrelated{QStringLiteral(".diagnosi-note.tmp"), QStringLiteral("other.json")};
        for (const QString &name : unrelated + QStringList{leftOver})
            writeFile(m_folder + '/' + name, "{\"token\":\"old\"}");

        SessionStore store = makeStore();
        QVERIFY(store.save(sampleSession()));
        QVERIFY(!QFile::exists(m_folder + '/' + leftOver));
        for (const QString &name : unrelated)
            QVERIFY2(QFile::exists(m_folder + '/' + name), qPrintable(name));

        writeFile(m_folder + '/' + leftOver, "{}");
        QVERIFY(store.clear());
        QVERIFY(!QFile::exists(m_folder + '/' + leftOver));
    }

    void symbolicLinkAtThePathIsNotFollowed()
    {
        QVERIFY(QDir().mkpath(m_folder));
        const QString target = m_root.filePath(QStringLiteral("elsewhere.json"));
        const QByteArray targetContent = sampleSession().toJson();
        writeFile(target, targetContent);
        SessionStore store = makeStore();
        QVERIFY(QFile::link(target, store.file()));

        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
        QVERIFY(QFileInfo(store.file()).isSymLink());

        StoredSession session = sampleSession();
        session.diagnosisId = QStringLiteral("mine");
        QVERIFY(store.save(session));
        QCOMPARE(readFile(target), targetContent);
        QVERIFY(!QFileInfo(store.file()).isSymLink());
        QCOMPARE(modeOf(store.file()), 0600);
        QCOMPARE(SessionStore::validSession(store.load())->diagnosisId, QStringLiteral("mine"));
    }

    void clearRemovesTheFile()
    {
        SessionStore store = makeStore();
        QVERIFY(!store.clear());
        QVERIFY(store.save(sampleSession()));
        QVERIFY(store.clear());
        QVERIFY(!QFile::exists(store.file()));
        QCOMPARE(store.load(), SessionStore::LoadState(SessionStore::None{}));
    }
};

QTEST_GUILESS_MAIN(TestSessionStore)
#include "test_session_store.moc"

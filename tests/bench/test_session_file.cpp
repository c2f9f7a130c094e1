#include "bench/session_file.h"

#include "support/failing_disk.h"
#include "support/sample_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Results = std::optional<QList<int>>;
Q_DECLARE_METATYPE(Results)

namespace {

const QDateTime kNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

StoredSession sampleSession()
{
    return ::sampleSession(kNow);
}

QString result(int run)
{
    return QStringLiteral(R"({"run_id":%1,"type":"test_result"})").arg(run);
}

QStringList results(const QList<int> &runs)
{
    QStringList frames;
    for (const int run : runs)
        frames.append(result(run));
    return frames;
}

// Every save replaces the file by a new one: another inode.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The rules of what the session file holds for the diagnosis, each against a
// real file in a temporary folder, and a folder that cannot take a save: one
// whose file system is full ("full", a file system of its own, which needs
// root) or whose place a plain file took ("folder").
class TestSessionFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_folder;

    QString path() const { return m_folder + QStringLiteral("/diagnosi.json"); }
    SessionFile makeFile() const
    {
        SessionFile file(path());
        file.store().now = [] { return kNow; };
        return file;
    }
    // What the file holds now, read back.
    std::optional<StoredSession> onDisk() const
    {
        SessionStore store(path());
        store.now = [] { return kNow; };
        return SessionStore::validSession(store.load());
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_folder = m_root.filePath(QStringLiteral("data"));
        QDir(m_folder).removeRecursively();
        QFile::remove(m_folder);
        QVERIFY(QDir().mkpath(m_folder));
    }

    // The messages that wait are written with the session, and written again
    // only when they change; none leave the key out.
    void keptMessagesAreWrittenOnlyWhenTheyChange()
    {
        SessionFile file = makeFile();
        const StoredSession session = sampleSession();
        QVERIFY(file.writeKept(session, results({1, 2})));
        QCOMPARE(onDisk()->pendingFrames, std::optional<QStringList>(results({1, 2})));
        const ino_t written = inodeOf(path());
        QVERIFY(file.writeKept(session, results({1, 2})));
        QCOMPARE(inodeOf(path()), written);

        QVERIFY(file.writeKept(session, {}));
        QVERIFY(inodeOf(path()) != written);
        QCOMPARE(onDisk(), std::optional<StoredSession>(session));
    }

    // A save that fails leaves the file as it was and tells why; what the file
    // holds is still known, and the next save that works writes it all.
    void aFailedSaveKeepsWhatTheFileHeldAndWhy_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("problem");
        QTest::newRow("full disk") << "full" << int(SessionStore::SaveProblem::NoSpace);
        QTest::newRow("folder not writable") << "folder" << int(SessionStore::SaveProblem::NotWritable);
    }
    void aFailedSaveKeepsWhatTheFileHeldAndWhy()
    {
        QFETCH(QString, disk);
        QFETCH(int, problem);
        QDir(m_folder).removeRecursively();
        FailingDisk folder(disk, m_folder);
        if (!folder.isReady())
            QSKIP(folder.whyNot());
        SessionFile file = makeFile();
        const StoredSession session = sampleSession();
        QVERIFY(file.writeKept(session, results({1})));

        QVERIFY(folder.fail());
        QVERIFY(!file.writeKept(session, results({1, 2})));
        QCOMPARE(int(file.saveProblem()), problem);
        QVERIFY(file.heldOnDisk(results({1})));
        QVERIFY(!file.heldOnDisk(results({1, 2})));
        QVERIFY(folder.recover());
        QCOMPARE(onDisk()->pendingFrames, std::optional<QStringList>(results({1})));

        QVERIFY(file.writeKept(session, results({1, 2})));
        QCOMPARE(onDisk()->pendingFrames, std::optional<QStringList>(results({1, 2})));
    }

    // The reason is the last failure's: a full disk, then a folder that cannot
    // be written, name each in turn, and a save that works keeps the last one.
    void theReasonFollowsEachFailure()
    {
        const QString data = m_folder + QStringLiteral("/velmyr");
        FailingDisk full(QStringLiteral("full"), m_folder);
        if (!full.isReady())
            QSKIP(full.whyNot());
        FailingDisk notWritable(QStringLiteral("folder"), data);
        SessionFile file(data + QStringLiteral("/diagnosi.json"));
        file.store().now = [] { return kNow; };
        const StoredSession session = sampleSession();

        QVERIFY(full.fail());
        QVERIFY(!file.writeKept(session, results({1})));
        QCOMPARE(file.saveProblem(), SessionStore::SaveProblem::NoSpace);
        QVERIFY(notWritable.fail());
        QVERIFY(!file.writeKept(session, results({1})));
        QCOMPARE(file.saveProblem(), SessionStore::SaveProblem::NotWritable);
        QVERIFY(notWritable.recover());
        QVERIFY(!file.writeKept(session, results({1})));
        QCOMPARE(file.saveProblem(), SessionStore::SaveProblem::NoSpace);
        QVERIFY(full.recover());
        QVERIFY(file.writeKept(session, results({1})));
        QCOMPARE(file.saveProblem(), SessionStore::SaveProblem::NoSpace);
    }

    // "Is all this on disk": the session, and each message asked for, in any
    // order, among those the file holds.
    void heldOnDisk_data()
    {
        QTest::addColumn<bool>("written"); // false: the save after the claim failed
        QTest::addColumn<QList<int>>("inFile");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("held");
        QTest::newRow("nothing waits") << true << QList<int>{} << QList<int>{} << true;
        QTest::newRow("the same") << true << QList<int>{1, 2} << QList<int>{1, 2} << true;
        QTest::newRow("some have left") << true << QList<int>{1, 2} << QList<int>{2} << true;
        QTest::newRow("another order") << true << QList<int>{1, 2} << QList<int>{2, 1} << true;
        QTest::newRow("one more waits") << true << QList<int>{1} << QList<int>{1, 3} << false;
        QTest::newRow("none in the file") << true << QList<int>{} << QList<int>{1} << false;
        QTest::newRow("no session in the file") << false << QList<int>{} << QList<int>{} << false;
    }
    void heldOnDisk()
    {
        QFETCH(bool, written);
        QFETCH(QList<int>, inFile);
        QFETCH(QList<int>, asked);
        QFETCH(bool, held);
        SessionFile file = makeFile();
        if (written)
            QVERIFY(file.writeKept(sampleSession(), results(inFile)));
        QCOMPARE(file.heldOnDisk(results(asked)), held);
    }

    // What a new instance needs: the session and every message that waits.
    // When the save fails but the file already holds all that, with messages
    // that have left as well, it is enough (those reach the bench once more);
    // when the file lacks one that waits, or the session, it is not. An expired
    // session is not carried over: the file is removed.
    void theNextInstanceGetsWhatItNeeds_data()
    {
        QTest::addColumn<QStringList>("saved"); // the bench's requests the file holds
        QTest::addColumn<QStringList>("toRun"); // ... and those the next instance is to run
        QTest::addColumn<bool>("written");      // the session was saved before
        QTest::addColumn<QList<int>>("inFile"); // ... with these results waiting
        QTest::addColumn<QString>("disk");      // "" (saves work), "folder" or "full"
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QList<int>>("waiting");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<Results>("after"); // the results in the file; nothing: no file

        const QStringList none;
        const QStringList request{"r"};
        QTest::newRow("saved")
            << none << none << true << QList<int>{1} << "" << false << QList<int>{1, 2} << true
            << Results(QList<int>{1, 2});
        QTest::newRow("not saved, the file holds them and one that has left")
            << none << none << true << QList<int>{1, 2} << "folder" << false << QList<int>{2} << true
            << Results(QList<int>{1, 2});
        QTest::newRow("not saved on a full disk, the file holds them")
            << none << none << true << QList<int>{1, 2} << "full" << false << QList<int>{2} << true
            << Results(QList<int>{1, 2});
        QTest::newRow("not saved, nothing waits any more")
            << none << none << true << QList<int>{1} << "folder" << false << QList<int>{} << true
            << Results(QList<int>{1});
        QTest::newRow("not saved, the file lacks one")
            << none << none << true << QList<int>{1} << "folder" << false << QList<int>{1, 2} << false
            << Results(QList<int>{1});
        QTest::newRow("not saved, the file lacks the session")
            << none << none << false << QList<int>{} << "folder" << false << QList<int>{} << false << Results();
        QTest::newRow("not saved, the file holds the requests as well")
            << request << request << true << QList<int>{1} << "folder" << false << QList<int>{} << true
            << Results(QList<int>{1});
        QTest::newRow("not saved, the file lacks the requests")
            << none << request << true << QList<int>{1} << "folder" << false << QList<int>{1} << false
            << Results(QList<int>{1});
        QTest::newRow("expired")
            << none << none << true << QList<int>{1} << "" << true << QList<int>{1} << true << Results();
    }
    void theNextInstanceGetsWhatItNeeds()
    {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, toRun);
        QFETCH(bool, written);
        QFETCH(QList<int>, inFile);
        QFETCH(QString, disk);
        QFETCH(bool, expired);
        QFETCH(QList<int>, waiting);
        QFETCH(bool, kept);
        QFETCH(Results, after);
        QDir(m_folder).removeRecursively();
        FailingDisk folder(disk.isEmpty() ? QStringLiteral("folder") : disk, m_folder);
        if (!folder.isReady())
            QSKIP(folder.whyNot());
        QVERIFY(QDir().mkpath(m_folder));
        SessionFile file = makeFile();
        StoredSession session = sampleSession();
        if (!saved.isEmpty())
            session.heldRequests = saved;
        if (written)
            QVERIFY(file.writeKept(session, results(inFile)));
        if (!disk.isEmpty())
            QVERIFY(folder.fail());
        if (expired)
            file.store().now = [] { return kNow.addSecs(3600); };
        session.heldRequests = toRun.isEmpty() ? std::nullopt : std::optional<QStringList>(toRun);

        QCOMPARE(file.keepForNextInstance(session, results(waiting)), kept);
        QVERIFY(folder.recover());
        const std::optional<StoredSession> stored = onDisk();
        QCOMPARE(stored.has_value(), after.has_value());
        QVERIFY(QFile::exists(path()) == after.has_value());
        if (stored)
            QCOMPARE(stored->pendingFrames.value_or(QStringList()), results(*after));
    }

    // The language the bench chose counts as in the file only once its save
    // succeeded: the next save of the waiting messages writes it otherwise.
    void aSavedSessionCountsAsHeldOnlyOnceSaved()
    {
        QDir(m_folder).removeRecursively();
        FailingDisk folder(QStringLiteral("folder"), m_folder);
        QVERIFY(QDir().mkpath(m_folder));
        SessionFile file = makeFile();
        StoredSession session = sampleSession();
        QVERIFY(file.writeKept(session, results({1})));
        session.language = QStringLiteral("en");
        StoredSession withResult = session;
        withResult.pendingFrames = results({1});

        QVERIFY(folder.fail());
        QVERIFY(!file.save(withResult));
        QVERIFY(folder.recover());
        QVERIFY(file.writeKept(session, results({1})));
        QCOMPARE(onDisk()->language, std::optional<QString>(QStringLiteral("en")));

        withResult.language = QStringLiteral("de");
        QVERIFY(file.save(withResult));
        const ino_t saved = inodeOf(path());
        session.language = QStringLiteral("de");
        QVERIFY(file.writeKept(session, results({1})));
        QCOMPARE(inodeOf(path()), saved);
    }

    void clearRemovesTheFileAndWhatItHeld()
    {
        SessionFile file = makeFile();
        QVERIFY(file.writeKept(sampleSession(), {}));
        file.clear();
        QVERIFY(!QFile::exists(path()));
        QVERIFY(!file.held());
        QVERIFY(!file.heldOnDisk({}));
    }
};

QTEST_GUILESS_MAIN(TestSessionFile)
#include "test_session_file.moc"

// This machine's backend where Linux has a real answer.
#include "platform/local_backend.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

class LocalBackendTest : public QObject
{
    Q_OBJECT

private slots:
    void volumeCapacityIsTheFileSystems()
    {
        LocalPlatformBackend backend;
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const auto capacity = backend.volumes().capacity(directory.path());
        QVERIFY(capacity);
        const QStorageInfo storage(directory.path());
        QVERIFY(capacity->totalBytes);
        QCOMPARE(*capacity->totalBytes, storage.bytesTotal());
        QVERIFY(capacity->availableForImportantUsageBytes);
        QVERIFY(*capacity->availableForImportantUsageBytes >= 0);
        QVERIFY(*capacity->availableForImportantUsageBytes <= *capacity->totalBytes);
    }

    void volumeOfAMissingPathIsUnknown()
    {
        LocalPlatformBackend backend;
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QCOMPARE(backend.volumes().capacity(directory.filePath("missing/deeper")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(LocalBackendTest)
#include "test_local_backend.moc"

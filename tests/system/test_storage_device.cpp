#include "system/storage_device.h"

#include "support/fixture_file.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<StorageDevice>)

namespace {

StorageDevice device(std::optional<QString> model, std::optional<std::int64_t> bytes,
                     std::optional<QString> smart)
{
    return StorageDevice{std::move(model), bytes, std::move(smart)};
}

} // namespace

class TestStorageDevice : public QObject
{
    Q_OBJECT

private slots:
    void readsTheInternalDisk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<StorageDevice>>("expected");

        const QString verified = QStringLiteral("Verified");
        QTest::newRow("apple silicon NVMe")
            << fixtureText(QStringLiteral("system_profiler/SPNVMeDataType-m1-laptop.txt"))
            << std::optional(device(QStringLiteral("APPLE SSD AP0512R"), 500'277'790'720, verified));
        QTest::newRow("intel NVMe")
            << fixtureText(QStringLiteral("system_profiler/SPNVMeDataType-intel-laptop.txt"))
            << std::optional(device(QStringLiteral("APPLE SSD AP1024N"), 1'000'555'581'440, verified));
        QTest::newRow("desktop without NVMe")
            << fixtureText(QStringLiteral("system_profiler/SPNVMeDataType-desktop.txt"))
            << std::optional<StorageDevice>();
        QTest::newRow("desktop Serial ATA")
            << fixtureText(QStringLiteral("system_profiler/SPSerialATADataType-desktop.txt"))
            << std::optional(device(QStringLiteral("APPLE SSD SM0256L"), 251'000'193'024, verified));
        QTest::newRow("two disks: first value of each field")
            << fixtureText(QStringLiteral("system_profiler/SPNVMeDataType-two-disks.txt"))
            << std::optional(device(QStringLiteral("Samsung SSD 970 EVO Plus 2TB"), 2'000'398'934'016, verified));
        QTest::newRow("byte count grouped with dots")
            << QStringLiteral("          Capacity: 500,28 GB (500.277.790.720 bytes)\n")
            << std::optional(device(std::nullopt, 500'277'790'720, std::nullopt));
        QTest::newRow("capacity without byte count, then one with it")
            << QStringLiteral("Capacity: unknown (n/a)\nCapacity: 64 GB (64,000,000,000 bytes)\n")
            << std::optional(device(std::nullopt, 64'000'000'000, std::nullopt));
        QTest::newRow("capacity without parenthesis is skipped")
            << QStringLiteral("Capacity: 500 GB\nModel: APPLE SSD\n")
            << std::optional(device(QStringLiteral("APPLE SSD"), std::nullopt, std::nullopt));
        QTest::newRow("empty model counts")
            << QStringLiteral("Model:\nModel: Second\n")
            << std::optional(device(QString(), std::nullopt, std::nullopt));
        QTest::newRow("status alone makes no device")
            << QStringLiteral("S.M.A.R.T. status: Verified\n") << std::optional<StorageDevice>();
        QTest::newRow("empty") << QString() << std::optional<StorageDevice>();
    }

    void readsTheInternalDisk()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<StorageDevice>, expected);
        QCOMPARE(StorageDevice::parse(text), expected);
    }

    void roundsToTheNominalSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("expected");

        QTest::newRow("512 GB disk") << qint64(500'277'790'720) << qint64(512);
        QTest::newRow("256 GB disk") << qint64(251'000'000'000) << qint64(256);
        QTest::newRow("1 TB disk") << qint64(1'000'555'581'440) << qint64(1024);
        QTest::newRow("no nominal size") << qint64(3'000'600'000'000) << qint64(3001);
        QTest::newRow("between sizes") << qint64(1'500'000'000'000) << qint64(1500);
        QTest::newRow("zero") << qint64(0) << qint64(0);
        QTest::newRow("upper bound included") << qint64(64'000'000'000) << qint64(64);
        // 0.88 × 64 GB exactly: a floating-point bound would miss it.
        QTest::newRow("lower bound included") << qint64(56'320'000'000) << qint64(64);
        QTest::newRow("just below the lower bound") << qint64(56'319'999'999) << qint64(56);
        QTest::newRow("below the smallest size") << qint64(56'000'000'000) << qint64(56);
        QTest::newRow("half rounds up") << qint64(40'500'000'000) << qint64(41);
        QTest::newRow("just below half rounds down") << qint64(40'499'999'999) << qint64(40);
        QTest::newRow("largest size") << qint64(8'192'000'000'000) << qint64(8192);
        QTest::newRow("largest value") << qint64(INT64_MAX) << qint64(9'223'372'037);
    }

    void roundsToTheNominalSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(nominalCapacityGB(bytes)), expected);
    }
};

QTEST_GUILESS_MAIN(TestStorageDevice)
#include "test_storage_device.moc"

#include "system/panic_report.h"

#include "support/fixture_file.h"

#include <QTest>

class TestPanicReport : public QObject
{
    Q_OBJECT

private slots:
    void recognisesPanicReportNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");

        QTest::newRow("older kernel report") << "Kernel-2024-05-01.panic" << true;
        QTest::newRow("full report") << "panic-full-2024-05-01-101010.0002.panic" << true;
        QTest::newRow("full report as ips") << "panic-full-2024-05-01-101010.ips" << true;
        QTest::newRow("kernel report naming panic") << "kernel_panic_2024-05-01.ips" << true;
        QTest::newRow("suffix in capitals") << "REPORT.PANIC" << true;
        QTest::newRow("kernel report without panic") << "kernel_2024-05-01.ips" << false;
        QTest::newRow("application crash") << "Safari-2024-05-01-101010.ips" << false;
        QTest::newRow("panic not at the start") << "old-panic-full.ips" << false;
    }

    void recognisesPanicReportNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(isPanicReportName(name), expected);
    }

    void namesTheSuspectPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("watchdog and NVMe: the earlier suspect wins")
            << fixtureText(QStringLiteral("panic/panic-full-2024-05-01-101010.0002.panic"))
            << QVariant(QStringLiteral("ssd"));
        QTest::newRow("graphics firmware")
            << fixtureText(QStringLiteral("panic/panic-full-2024-04-18-224500.0001.panic"))
            << QVariant(QStringLiteral("gpu"));
        QTest::newRow("sleep wake failure")
            << fixtureText(QStringLiteral("panic/Kernel-2023-11-20-083000.panic"))
            << QVariant(QStringLiteral("scheda_logica"));
        QTest::newRow("no keyword")
            << fixtureText(QStringLiteral("panic/panic-full-2024-03-09-171205.0003.panic")) << QVariant();
        QTest::newRow("storage drivers among the loaded extensions do not count")
            << fixtureText(QStringLiteral("panic/panic-full-2024-06-12-091500.0004.panic"))
            << QVariant(QStringLiteral("scheda_logica"));
        QTest::newRow("older report: the loaded extensions do not count")
            << fixtureText(QStringLiteral("panic/Kernel-2021-02-03-142233.panic")) << QVariant();
        QTest::newRow("keyword after the list of loaded extensions")
            << QStringLiteral("panic(cpu 0 caller 0x1): Kernel trap\nloaded kexts:\ncom.apple.filesystems.apfs\t2235\n")
            << QVariant();
        QTest::newRow("report without a list of loaded extensions is read whole")
            << QStringLiteral("panic(cpu 0 caller 0x1): Kernel trap\nBacktrace\ncom.apple.filesystems.apfs\n")
            << QVariant(QStringLiteral("ssd"));
        QTest::newRow("system management controller")
            << QStringLiteral("panic(cpu 0 caller 0x1): \"SMC PANIC - ASSERTION\"") << QVariant(QStringLiteral("smc"));
        QTest::newRow("memory")
            << QStringLiteral("panic(cpu 3 caller 0x1): DRAM ECC error") << QVariant(QStringLiteral("ram"));
        QTest::newRow("upper-case keyword") << QStringLiteral("APFS: object corrupted") << QVariant(QStringLiteral("ssd"));
        QTest::newRow("empty") << QString() << QVariant();
    }

    void namesTheSuspectPart()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<QString> suspect = panicSuspect(text);
        QCOMPARE(suspect ? QVariant(*suspect) : QVariant(), expected);
    }
};

QTEST_GUILESS_MAIN(TestPanicReport)
#include "test_panic_report.moc"

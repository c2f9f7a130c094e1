#include "parts/admin_report.h"

#include "support/fixture_file.h"

#include <QTest>

Q_DECLARE_METATYPE(AdminReport)
Q_DECLARE_METATYPE(ThermalSample)
Q_DECLARE_METATYPE(AdminEnrollment)

namespace {

using Sections = QMap<QString, QString>;

ThermalSample sample(std::optional<ThermalPressure> pressure, std::optional<double> die = {},
                     std::optional<std::int64_t> fan = {}, std::optional<std::int64_t> prochots = {},
                     std::optional<double> plimit = {}, std::optional<std::int64_t> mhz = {},
                     std::optional<std::int64_t> power = {})
{
    return ThermalSample{pressure, die, fan, prochots, plimit, mhz, power};
}

} // namespace

class TestAdminReport : public QObject
{
    Q_OBJECT

private slots:
    void splitsSections_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<Sections>("expected");

        QTest::newRow("no marker") << QStringLiteral("arm64\n") << Sections{};
        QTest::newRow("text before the first marker is ignored")
            << QStringLiteral("Password:\n==VELMYR arch==\n  arm64\n")
            << Sections{{QStringLiteral("arch"), QStringLiteral("  arm64\n")}};
        QTest::newRow("a later section replaces an earlier one")
            << QStringLiteral("==VELMYR termica_carico==\na\n==VELMYR termica_carico==\nb")
            << Sections{{QStringLiteral("termica_carico"), QStringLiteral("b")}};
        QTest::newRow("a marker followed by a blank is a plain line")
            << QStringLiteral("==VELMYR fine==\n==VELMYR arch== \nx")
            << Sections{{QStringLiteral("fine"), QStringLiteral("==VELMYR arch== \nx")}};
        QTest::newRow("an indented marker is a plain line")
            << QStringLiteral("==VELMYR fine==\n  ==VELMYR arch==")
            << Sections{{QStringLiteral("fine"), QStringLiteral("  ==VELMYR arch==")}};
        QTest::newRow("names are not trimmed")
            << QStringLiteral("==VELMYR  arch==\nx") << Sections{{QStringLiteral(" arch"), QStringLiteral("x")}};
        QTest::newRow("carriage return and line feed leave an empty line")
            << QStringLiteral("==VELMYR arch==\r\narm64\u2028x")
            << Sections{{QStringLiteral("arch"), QStringLiteral("\narm64\nx")}};
        QTest::newRow("empty section") << QStringLiteral("==VELMYR fine==")
                                       << Sections{{QStringLiteral("fine"), QString()}};
    }

    void splitsSections()
    {
        QFETCH(QString, output);
        QFETCH(Sections, expected);
        QCOMPARE(AdminReport::sections(output), expected);
    }

    void readsThermalSamples_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<ThermalSample>("expected");

        QTest::newRow("empty") << QString() << ThermalSample{};
        QTest::newRow("highest pressure wins; unknown words are ignored")
            << QStringLiteral("Current pressure level: Heavy\nCurrent pressure level: Nominal\n"
                              "Current pressure level: Dreadful")
            << sample(ThermalPressure::Heavy);
        QTest::newRow("pressure aliases")
            << QStringLiteral("current pressure level: Fair\n  CURRENT PRESSURE LEVEL: critical  ")
            << sample(ThermalPressure::Trapping);
        QTest::newRow("fan speed is cut toward zero")
            << QStringLiteral("Fan: 0 rpm\nFan: 2400.9 rpm") << sample({}, {}, 2400);
        QTest::newRow("a figure without digits gives nothing")
            << QStringLiteral("CPU die temperature: n/a\nCPU die temperature: 51.5 C") << sample({}, 51.5);
        QTest::newRow("a negative figure gives nothing") << QStringLiteral("Fan: -5 rpm") << ThermalSample{};
        QTest::newRow("two points are no number") << QStringLiteral("CPU Plimit: 1.2.3") << ThermalSample{};
        QTest::newRow("prochot anywhere in the line")
            << QStringLiteral("Number of prochots: 3\nPROCHOT count: 1") << sample({}, {}, {}, 3);
        QTest::newRow("only clusters beginning with p")
            << QStringLiteral("E-Cluster HW active frequency: 2064 MHz\nP0-Cluster HW active frequency: 3228 MHz\n"
                              "P1-Cluster HW active frequency: 3504 MHz")
            << sample({}, {}, {}, {}, {}, 3504);
        QTest::newRow("a figure beyond 64 bits is ignored")
            << QStringLiteral("CPU Power: 99999999999999999999 mW\nCPU Power: 900 mW")
            << sample({}, {}, {}, {}, {}, {}, 900);
        QTest::newRow("m1 under load")
            << AdminReport::sections(fixtureText(QStringLiteral("verifiche-avanzate/m1-laptop.txt")))
                   .value(QStringLiteral("termica_carico"))
            << sample(ThermalPressure::Moderate, {}, {}, {}, {}, 3204, 15012);
        QTest::newRow("intel under load")
            << AdminReport::sections(fixtureText(QStringLiteral("verifiche-avanzate/intel-laptop.txt")))
                   .value(QStringLiteral("termica_carico"))
            << sample(ThermalPressure::Heavy, 96.88, 3411, 2, 12.5);
    }

    void readsThermalSamples()
    {
        QFETCH(QString, section);
        QFETCH(ThermalSample, expected);
        QCOMPARE(ThermalSample::parse(section), expected);
    }

    void readsEnrollment_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<AdminEnrollment>("expected");

        const QString longName(200, u'x');
        QTest::newRow("empty") << QStringLiteral("  \n ") << AdminEnrollment{};
        QTest::newRow("not root") << QStringLiteral("profiles: this command must be running as root")
                                  << AdminEnrollment{};
        QTest::newRow("not enrolled") << QStringLiteral("Client is not DEP enabled.") << AdminEnrollment{false, {}, {}};
        QTest::newRow("(null) anywhere means none")
            << QStringLiteral("OrganizationName = \"Acme\";\n(null)") << AdminEnrollment{false, {}, {}};
        QTest::newRow("unremovable only") << QStringLiteral("IsMDMUnremovable = 1;")
                                          << AdminEnrollment{true, {}, true};
        QTest::newRow("address only")
            << QStringLiteral("{\n    ConfigurationURL = \"https://mdm.example/enroll\";\n}")
            << AdminEnrollment{true, {}, {}};
        QTest::newRow("long organisation is cut, empty name changes nothing, keys are exact")
            << QStringLiteral("OrganizationName = \"%1\";\nOrganizationName = \"\";\n"
                              "isMDMUnremovable = 1;\nIsMDMUnremovable = 0;")
                   .arg(longName)
            << AdminEnrollment{true, longName.left(120), false};
        QTest::newRow("recorded configuration")
            << AdminReport::sections(fixtureText(QStringLiteral("verifiche-avanzate/m1-laptop.txt")))
                   .value(QStringLiteral("enrollment"))
            << AdminEnrollment{true, QStringLiteral("Laboratorio Rossi S.r.l."), true};
        QTest::newRow("nothing readable") << QStringLiteral("Device Enrollment configuration:\n{\n}")
                                          << AdminEnrollment{};
    }

    void readsEnrollment()
    {
        QFETCH(QString, section);
        QFETCH(AdminEnrollment, expected);
        QCOMPARE(AdminEnrollment::parse(section), expected);
    }

    void readsWholeReports_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<AdminReport>("expected");

        AdminReport m1;
        m1.arch = QStringLiteral("arm64");
        m1.thermalRest = sample(ThermalPressure::Nominal, {}, {}, {}, {}, 1380, 148);
        m1.thermalLoad = sample(ThermalPressure::Moderate, {}, {}, {}, {}, 3204, 15012);
        m1.enrollment = {true, QStringLiteral("Laboratorio Rossi S.r.l."), true};
        m1.repairLog = RepairLogCounts{4, 1, 0, 2};
        m1.complete = true;
        QTest::newRow("m1 laptop") << fixtureText(QStringLiteral("verifiche-avanzate/m1-laptop.txt")) << m1;

        AdminReport intel;
        intel.arch = QStringLiteral("x86_64");
        intel.thermalRest = sample(ThermalPressure::Nominal, 47.31, 1799, 0, 0.0);
        intel.thermalLoad = sample(ThermalPressure::Heavy, 96.88, 3411, 2, 12.5);
        intel.firmwarePassword = true;
        intel.enrollment = {false, {}, {}};
        intel.complete = true;
        QTest::newRow("intel laptop") << fixtureText(QStringLiteral("verifiche-avanzate/intel-laptop.txt")) << intel;

        QTest::newRow("no marker at all") << QStringLiteral("sh: syntax error\n") << AdminReport{};

        AdminReport bare;
        bare.arch = QString();
        QTest::newRow("empty arch section is an empty text") << QStringLiteral("==VELMYR arch==\n \n") << bare;

        AdminReport firmwareOff;
        firmwareOff.arch = QStringLiteral("x86_64");
        firmwareOff.firmwarePassword = false;
        firmwareOff.complete = true;
        QTest::newRow("firmware password off, end present but empty")
            << QStringLiteral("==VELMYR arch==\nx86_64\n==VELMYR firmwarepasswd==\n  Password Enabled: No\n"
                              "==VELMYR fine==")
            << firmwareOff;

        AdminReport noLines;
        noLines.arch = QStringLiteral("arm64");
        QTest::newRow("repair log without line count is absent")
            << QStringLiteral("==VELMYR arch==\narm64\n==VELMYR registro_riparazioni==\n  non_autentico: 2\n")
            << noLines;

        AdminReport onlyLines = noLines;
        onlyLines.repairLog = RepairLogCounts{3, 0, 0, 0};
        QTest::newRow("repair log counts default to zero")
            << QStringLiteral("==VELMYR arch==\narm64\n==VELMYR registro_riparazioni==\n  righe: 3 righe\n"
                              "  non_autentico: nessuno\n")
            << onlyLines;
    }

    void readsWholeReports()
    {
        QFETCH(QString, output);
        QFETCH(AdminReport, expected);
        const AdminReport report = AdminReport::parse(output);
        QCOMPARE(report.arch, expected.arch);
        QCOMPARE(report.thermalRest, expected.thermalRest);
        QCOMPARE(report.thermalLoad, expected.thermalLoad);
        QCOMPARE(report.firmwarePassword, expected.firmwarePassword);
        QCOMPARE(report.enrollment, expected.enrollment);
        QCOMPARE(report.repairLog, expected.repairLog);
        QCOMPARE(report.complete, expected.complete);
    }
};

QTEST_GUILESS_MAIN(TestAdminReport)
#include "test_admin_report.moc"

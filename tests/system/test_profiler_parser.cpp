#include "system/profiler_parser.h"

#include "support/fixture_file.h"
#include "support/optional_variant.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<ProfilerSection>)
Q_DECLARE_METATYPE(ProfilerFields)

namespace {

// Profiler text from (indentation, trimmed line) pairs.
QString profilerText(std::initializer_list<std::pair<int, const char *>> lines)
{
    QString text;
    for (const auto &[indentation, line] : lines)
        text += QString(indentation, u' ') + QString::fromUtf8(line) + u'\n';
    return text;
}

ProfilerSection section(QStringList path, ProfilerFields fields = {})
{
    return ProfilerSection{std::move(path), std::move(fields)};
}

const QString hardware = QStringLiteral("Hardware");
const QString overview = QStringLiteral("Hardware Overview");

} // namespace

class TestProfilerParser : public QObject
{
    Q_OBJECT

private slots:
    void splitsTextIntoSections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<ProfilerSection>>("expected");

        QTest::newRow("hardware overview")
            << profilerText({{0, "Hardware:"},
                             {4, "Hardware Overview:"},
                             {6, "Model Name: MacBook Pro"},
                             {6, "Model Identifier: MacBookPro18,3"},
                             {6, "Memory: 16 GB"},
                             {6, "Activation Lock Status: Disabled"}})
            << QList<ProfilerSection>{
                   section({hardware}),
                   section({hardware, overview},
                           {{QStringLiteral("Model Name"), QStringLiteral("MacBook Pro")},
                            {QStringLiteral("Model Identifier"), QStringLiteral("MacBookPro18,3")},
                            {QStringLiteral("Memory"), QStringLiteral("16 GB")},
                            {QStringLiteral("Activation Lock Status"), QStringLiteral("Disabled")}})};

        QTest::newRow("sibling header pops the nested ones")
            << profilerText({{0, "Power:"},
                             {4, "Battery Information:"},
                             {6, "Model Information:"},
                             {10, "Manufacturer: SMP"},
                             {6, "Health Information:"},
                             {10, "Cycle Count: 112"},
                             {4, "AC Charger Information:"},
                             {6, "Connected: Yes"}})
            << QList<ProfilerSection>{
                   section({QStringLiteral("Power")}),
                   section({QStringLiteral("Power"), QStringLiteral("Battery Information")}),
                   section({QStringLiteral("Power"), QStringLiteral("Battery Information"),
                            QStringLiteral("Model Information")},
                           {{QStringLiteral("Manufacturer"), QStringLiteral("SMP")}}),
                   section({QStringLiteral("Power"), QStringLiteral("Battery Information"),
                            QStringLiteral("Health Information")},
                           {{QStringLiteral("Cycle Count"), QStringLiteral("112")}}),
                   section({QStringLiteral("Power"), QStringLiteral("AC Charger Information")},
                           {{QStringLiteral("Connected"), QStringLiteral("Yes")}})};

        QTest::newRow("return to the parent and a colon inside a value")
            << profilerText({{0, "A:"}, {4, "B:"}, {8, "Time: 12:30"}, {4, "Name: first"}, {4, "Name: second"}})
            << QList<ProfilerSection>{
                   section({QStringLiteral("A")}),
                   section({QStringLiteral("A"), QStringLiteral("B")},
                           {{QStringLiteral("Time"), QStringLiteral("12:30")}}),
                   section({QStringLiteral("A")}, {{QStringLiteral("Name"), QStringLiteral("first")}})};

        QTest::newRow("field at the header's own indentation belongs to the parent")
            << profilerText({{0, "A:"}, {4, "B:"}, {4, "Key: value"}})
            << QList<ProfilerSection>{section({QStringLiteral("A")}),
                                      section({QStringLiteral("A"), QStringLiteral("B")}),
                                      section({QStringLiteral("A")}, {{QStringLiteral("Key"), QStringLiteral("value")}})};

        QTest::newRow("line without a colon changes nothing")
            << profilerText({{0, "A:"}, {4, "One: 1"}, {0, "stray words"}, {4, "Two: 2"}})
            << QList<ProfilerSection>{
                   section({QStringLiteral("A")},
                           {{QStringLiteral("One"), QStringLiteral("1")}, {QStringLiteral("Two"), QStringLiteral("2")}})};

        QTest::newRow("fields outside any header")
            << QStringLiteral("Enrolled via DEP: No\nMDM enrollment: Yes (User Approved)\n")
            << QList<ProfilerSection>{
                   section({}, {{QStringLiteral("Enrolled via DEP"), QStringLiteral("No")},
                                {QStringLiteral("MDM enrollment"), QStringLiteral("Yes (User Approved)")}})};

        QTest::newRow("carriage returns and tabs")
            << QStringLiteral("Power:\r\n\tBattery Information:\r\n\t\tCycle Count:\t7 \r\n")
            << QList<ProfilerSection>{
                   section({QStringLiteral("Power")}),
                   section({QStringLiteral("Power"), QStringLiteral("Battery Information")},
                           {{QStringLiteral("Cycle Count"), QStringLiteral("7")}})};

        QTest::newRow("empty text") << QString() << QList<ProfilerSection>{};
    }

    void splitsTextIntoSections()
    {
        QFETCH(QString, text);
        QFETCH(QList<ProfilerSection>, expected);
        QCOMPARE(profilerSections(text), expected);
    }

    void mergesFieldsOfRecordedOutput_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");

        const QString m1 = QStringLiteral("system_profiler/SPHardwareDataType-m1-laptop.txt");
        const QString intel = QStringLiteral("system_profiler/SPHardwareDataType-intel-laptop.txt");
        const QString desktop = QStringLiteral("system_profiler/SPHardwareDataType-desktop.txt");
        const QString twoDisks = QStringLiteral("system_profiler/SPNVMeDataType-two-disks.txt");

        QTest::newRow("m1 model") << m1 << "Model Identifier" << QVariant(QStringLiteral("MacBookPro18,3"));
        QTest::newRow("m1 chip") << m1 << "Chip" << QVariant(QStringLiteral("Apple M1 Pro"));
        QTest::newRow("m1 serial") << m1 << "Serial Number (system)" << QVariant(QStringLiteral("K7QF2VX9LM"));
        QTest::newRow("intel firmware") << intel << "System Firmware Version"
                                        << QVariant(QStringLiteral("1916.80.2.0.0 (iBridge: 20.16.4252.0.0,0)"));
        QTest::newRow("intel processor") << intel << "Processor Name"
                                         << QVariant(QStringLiteral("8-Core Intel Core i9"));
        QTest::newRow("desktop model") << desktop << "Model Name" << QVariant(QStringLiteral("iMac"));
        QTest::newRow("desktop without activation lock") << desktop << "Activation Lock Status" << QVariant();
        QTest::newRow("first disk wins") << twoDisks << "Model"
                                         << QVariant(QStringLiteral("Samsung SSD 970 EVO Plus 2TB"));
        QTest::newRow("second disk fills what the first lacks")
            << twoDisks << "S.M.A.R.T. status" << QVariant(QStringLiteral("Verified"));
    }

    void mergesFieldsOfRecordedOutput()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const ProfilerFields fields = profilerFields(fixtureText(fixture));
        QCOMPARE(fields.contains(key) ? QVariant(fields.value(key)) : QVariant(), expected);
    }

    void readsFieldsUnderOneHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QVariant>("expected");

        const QString power = fixtureText(QStringLiteral("system_profiler/SPPowerDataType-m1-laptop.txt"));
        QTest::newRow("charger section")
            << power << QStringLiteral("AC Charger Information")
            << QVariant::fromValue(ProfilerFields{
                   {QStringLiteral("Connected"), QStringLiteral("Yes")},
                   {QStringLiteral("ID"), QStringLiteral("0x7011")},
                   {QStringLiteral("Wattage (W)"), QStringLiteral("96")},
                   {QStringLiteral("Family"), QStringLiteral("0xe000400a")},
                   {QStringLiteral("Serial Number"), QStringLiteral("C04218302V1P2HHAQ")},
                   {QStringLiteral("Name"), QStringLiteral("96W USB-C Power Adapter")},
                   {QStringLiteral("Manufacturer"), QStringLiteral("Apple Inc.")},
                   {QStringLiteral("Hardware Version"), QStringLiteral("1.0")},
                   {QStringLiteral("Firmware Version"), QStringLiteral("01030045")},
                   {QStringLiteral("Charging"), QStringLiteral("Yes")}});
        QTest::newRow("nested sections merged, earliest wins")
            << power << QStringLiteral("Battery Information")
            << QVariant::fromValue(ProfilerFields{
                   {QStringLiteral("Serial Number"), QStringLiteral("F8Y21473C4N0LHNAX")},
                   {QStringLiteral("Device Name"), QStringLiteral("bq40z651")},
                   {QStringLiteral("Pack Lot Code"), QStringLiteral("0")},
                   {QStringLiteral("PCB Lot Code"), QStringLiteral("0")},
                   {QStringLiteral("Firmware Version"), QStringLiteral("1002")},
                   {QStringLiteral("Hardware Revision"), QStringLiteral("1")},
                   {QStringLiteral("Cell Revision"), QStringLiteral("2412")},
                   {QStringLiteral("The battery's charge is below the warning level"), QStringLiteral("No")},
                   {QStringLiteral("The battery's charge is below the critical level"), QStringLiteral("No")},
                   {QStringLiteral("Fully Charged"), QStringLiteral("No")},
                   {QStringLiteral("Charging"), QStringLiteral("Yes")},
                   {QStringLiteral("State of Charge (%)"), QStringLiteral("87")},
                   {QStringLiteral("Cycle Count"), QStringLiteral("112")},
                   {QStringLiteral("Condition"), QStringLiteral("Normal")},
                   {QStringLiteral("Maximum Capacity"), QStringLiteral("87%")}});
        QTest::newRow("header with no fields gives an empty dictionary")
            << fixtureText(QStringLiteral("system_profiler/SPPowerDataType-battery-without-fields.txt"))
            << QStringLiteral("Battery Information") << QVariant::fromValue(ProfilerFields{});
        QTest::newRow("only whole path elements match")
            << power << QStringLiteral("Battery") << QVariant();
        QTest::newRow("desktop has no battery")
            << fixtureText(QStringLiteral("system_profiler/SPPowerDataType-desktop.txt"))
            << QStringLiteral("Battery Information") << QVariant();
        QTest::newRow("empty text") << QString() << QStringLiteral("Power") << QVariant();
    }

    void readsFieldsUnderOneHeader()
    {
        QFETCH(QString, text);
        QFETCH(QString, header);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(profilerSectionFields(text, header)), expected);
    }

    void readsYesNoWords_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("absent") << QVariant() << QVariant();
        QTest::newRow("Yes") << QVariant(QStringLiteral("Yes")) << QVariant(true);
        QTest::newRow("On") << QVariant(QStringLiteral("On")) << QVariant(true);
        QTest::newRow("Enabled with full stop") << QVariant(QStringLiteral("Enabled.")) << QVariant(true);
        QTest::newRow("first word only") << QVariant(QStringLiteral("enabled (Apple Internal)")) << QVariant(true);
        QTest::newRow("Yes with approval") << QVariant(QStringLiteral("Yes (User Approved)")) << QVariant(true);
        QTest::newRow("No") << QVariant(QStringLiteral(" No ")) << QVariant(false);
        QTest::newRow("Off") << QVariant(QStringLiteral("Off")) << QVariant(false);
        QTest::newRow("Disabled") << QVariant(QStringLiteral("Disabled")) << QVariant(false);
        QTest::newRow("two full stops") << QVariant(QStringLiteral("off..")) << QVariant(false);
        QTest::newRow("other word") << QVariant(QStringLiteral("Unknown")) << QVariant();
        QTest::newRow("empty") << QVariant(QString()) << QVariant();
        QTest::newRow("tab is no word break") << QVariant(QStringLiteral("Yes\tNo")) << QVariant();
    }

    void readsYesNoWords()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const std::optional<QString> input = value.isValid() ? std::optional(value.toString()) : std::nullopt;
        const std::optional<bool> result = onOffValue(input);
        QCOMPARE(result ? QVariant(*result) : QVariant(), expected);
    }

    void readsTheFirstNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");

        const auto number = [](qint64 n) { return QVariant::fromValue(n); };
        QTest::newRow("absent") << QVariant() << QVariant();
        QTest::newRow("memory") << QVariant(QStringLiteral("16 GB")) << number(16);
        QTest::newRow("percentage") << QVariant(QStringLiteral("87%")) << number(87);
        QTest::newRow("between words") << QVariant(QStringLiteral("about 96 watts")) << number(96);
        QTest::newRow("cores") << QVariant(QStringLiteral("8 (6 performance and 2 efficiency)")) << number(8);
        QTest::newRow("thousands comma ends the run") << QVariant(QStringLiteral("1,024")) << number(1);
        QTest::newRow("decimal point ends the run") << QVariant(QStringLiteral("3.5")) << number(3);
        QTest::newRow("sign is not read") << QVariant(QStringLiteral("-5")) << number(5);
        QTest::newRow("no digits") << QVariant(QStringLiteral("none")) << QVariant();
        QTest::newRow("beyond 64 bits") << QVariant(QStringLiteral("99999999999999999999")) << QVariant();
        QTest::newRow("vulgar fraction is numeric but no digit") << QVariant(QStringLiteral("½ GB")) << QVariant();
        QTest::newRow("Arabic-Indic digits") << QVariant(QStringLiteral("٣٢ GB")) << QVariant();
        QTest::newRow("digit then fraction") << QVariant(QStringLiteral("1½")) << QVariant();
    }

    void readsTheFirstNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const std::optional<QString> input = value.isValid() ? std::optional(value.toString()) : std::nullopt;
        const std::optional<std::int64_t> result = firstInteger(input);
        QCOMPARE(result ? QVariant::fromValue(qint64(*result)) : QVariant(), expected);
    }
};

QTEST_GUILESS_MAIN(TestProfilerParser)
#include "test_profiler_parser.moc"

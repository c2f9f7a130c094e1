/*
 * Checks the parsers that read evidence about built-in parts from ioreg property lists, bioutil
 * and sqlite3 output, and raw EDID bytes. The rows set up by a slot ending in _data are fed one at
 * a time to the slot of the same name without that ending, which parses the input and compares the
 * result. Input is either a recorded fixture or text put together by the helpers below. Struct
 * results are turned into a line of text by describe, while single optional results become a
 * QVariant through variantOf, an invalid one standing for absent.
 */
#include "parts/parts_evidence.h"

#include "support/fixture_file.h"
#include "support/optional_variant.h"

#include <QTest>

namespace {

// A registry listing as "/usr/sbin/ioreg -a -r" prints it, one dictionary per
// entry (each given as its <key>/<value> elements).
QString registry(const QStringList &entries)
{
    // The entries go in as they are, without XML escaping, so a caller must pass well-formed
    // elements.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<array>\n");
    for (const QString &entry : entries)
        text += QStringLiteral("\t<dict>\n") + entry + QStringLiteral("\n\t</dict>\n");
    return text + QStringLiteral("</array>\n</plist>\n");
}

// Base64 lets zero bytes and bytes that are not text pass through the XML: 00 AB 00 01 becomes
// "AKsAAQ==". The two-argument form of arg() fills both places in one pass, so a "%2" inside the
// key would not be replaced in turn.
QString dataValue(const QString &key, const QByteArray &bytes)
{
    return QStringLiteral("<key>%1</key><data>%2</data>").arg(key, QString::fromLatin1(bytes.toBase64()));
}

// The value is not escaped, so a "<" or "&" in it would break the listing.
QString stringValue(const QString &key, const QString &value)
{
    return QStringLiteral("<key>%1</key><string>%2</string>").arg(key, value);
}

// The caller supplies the whole element and so picks its type, as with <false/> or an <integer>.
QString rawValue(const QString &key, const QString &element)
{
    return QStringLiteral("<key>%1</key>%2").arg(key, element);
}

// Takes int so that values above 0x7F can be listed in braces without a narrowing error; the cast
// then makes 0xE4 the single byte E4. Zero bytes are kept, where a plain C string would end at the
// first one.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// The quotes keep an empty string, shown as "", and a string that is itself a dash apart from a
// missing value.
QString show(const std::optional<QString> &value)
{
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("-");
}

// Presence is tested before the value, so a known false prints "false" and only a missing value
// prints "-".
QString show(const std::optional<bool> &value)
{
    return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("-");
}

QString show(const std::optional<std::int64_t> &value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

// Results written as their fields, absent ones as "-", so that a table row reads
// as what it expects.
QString describe(const FactoryValues &values)
{
    return QStringList{show(values.rawPanelSerial), show(values.coverglassSerial), show(values.alsSerial)}.join(
        QStringLiteral(" "));
}

// The expected strings depend on this field order: "true true false" after the serial means
// calibrated, with FDR calibration but without the SysConfig one.
QString describe(const ALSInfo &info)
{
    return QStringList{show(info.serial), show(info.calibrated), show(info.fdrCalibration),
                       show(info.sysConfigCalibration)}
        .join(QStringLiteral(" "));
}

QString describe(const MesaInfo &info)
{
    return show(info.selfTest) + QLatin1Char(' ') + show(info.calBlobSource);
}

// The flag comes first, then the week, so "- 1" means no flag and a WeekMfd of 1.
QString describe(const PowerlogBattery &record)
{
    return show(record.serialChanged) + QLatin1Char(' ') + show(record.weekMfd);
}

QString describe(const CameraInfo &info)
{
    return show(info.moduleSerial) + QLatin1Char(' ') + show(info.expected);
}

// An optional result: "absent", or its fields.
template<typename T>
QString describe(const std::optional<T> &value)
{
    // Keeps "no result at all" apart from "a result whose fields are all missing", which prints
    // dashes; several rows below rest on that difference. The overloads for the structs have to
    // stand above this template, because argument-dependent lookup would not find them in this
    // unnamed namespace later.
    return value ? describe(*value) : QStringLiteral("absent");
}

// The EDID base block of the recorded built-in panel.
QByteArray recordedEdid()
{
    // Takes the first data element of the fixture, so the EDID has to stay the first one there.
    // The 6 is the length of "<data>". Line breaks and indentation inside the element do no harm,
    // as fromBase64 skips characters outside its alphabet by default.
    const QString text = fixtureText(QStringLiteral("ioreg/AppleBacklightDisplay-intel-laptop.plist"));
    const qsizetype start = text.indexOf(QStringLiteral("<data>")) + 6;
    const qsizetype end = text.indexOf(QStringLiteral("</data>"));
    return QByteArray::fromBase64(text.sliced(start, end - start).trimmed().toLatin1());
}

// `edid` with an 18-byte text descriptor of the tag at one of the four offsets.
QByteArray withDescriptor(QByteArray edid, int offset, int tag, const QByteArray &text)
{
    // Five header bytes plus at most 13 of text make 18; shorter text is filled up with spaces.
    // The cut to 13 matters because a longer block would make replace() lengthen the EDID and
    // shift all that follows. The array is passed by value, so the caller's panel stays unchanged.
    // The checksum in byte 127 is not recomputed, and the rows still expect a name from such
    // blocks.
    QByteArray block = bytes({0, 0, 0, tag, 0}) + text.left(13);
    block.append(QByteArray(18 - block.size(), ' '));
    edid.replace(offset, 18, block);
    return edid;
}

} // namespace

// Qt Test runs the private slots as tests and finds each table by name, so renaming a test means
// renaming its _data slot too.
class TestPartsEvidence : public QObject
{
    Q_OBJECT

private slots:
    // Both columns are QVariant because input and result may each be absent; a default-constructed
    // one means that.
    void normalizesSerials_data()
    {
        QTest::addColumn<QVariant>("serial");
        QTest::addColumn<QVariant>("expected");

        // Outer blanks go, the text is cut at the first "+" and the rest is put in upper case.
        QTest::newRow("lower case, blanks and a suffix")
            << QVariant(QStringLiteral(" \tfmx1425mq1pl7jg3m+prak+a2c1 ")) << QVariant(QStringLiteral("FMX1425MQ1PL7JG3M"));
        QTest::newRow("plain") << QVariant(QStringLiteral("C02XG0FDJGH5")) << QVariant(QStringLiteral("C02XG0FDJGH5"));
        QTest::newRow("only zeros") << QVariant(QStringLiteral("0000000")) << QVariant();
        // The suffix has to be cut before the test for zeros: "000+ABC" leaves "000", which counts
        // as no serial.
        QTest::newRow("zeros before a suffix") << QVariant(QStringLiteral("000+ABC")) << QVariant();
        QTest::newRow("begins with +") << QVariant(QStringLiteral("+FMX1425")) << QVariant();
        QTest::newRow("blanks only") << QVariant(QStringLiteral("  \t ")) << QVariant();
        // One digit other than zero makes it a serial, and its leading zeros stay.
        QTest::newRow("zeros with another digit") << QVariant(QStringLiteral("0010")) << QVariant(QStringLiteral("0010"));
        QTest::newRow("line break is not trimmed")
            << QVariant(QStringLiteral("ab\n")) << QVariant(QStringLiteral("AB\n"));
        QTest::newRow("absent") << QVariant() << QVariant();
    }

    void normalizesSerials()
    {
        QFETCH(QVariant, serial);
        QFETCH(QVariant, expected);
        // Naming std::optional here gives both branches a common type. A valid but empty string
        // would still be passed on as present.
        const std::optional<QString> input = serial.isValid() ? std::optional(serial.toString()) : std::nullopt;
        QCOMPARE(variantOf(normalizedSerial(input)), expected);
    }

    void readsFactoryValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Unlike normalizedSerial, this parser keeps the "+" suffixes; only the zero padding is
        // gone.
        QTest::newRow("device tree product node, zero-padded data")
            << fixtureText(QStringLiteral("ioreg/product-m1-laptop.plist"))
            << QStringLiteral("\"FMX1425MQ1PL7JG3M+PRAK+A2C1\" \"FMX1425MQ1PL7JG3M+PRAK\" \"0A1B2C3D4E5F\"");
        // One serial is enough for a result, and it is put in upper case.
        QTest::newRow("light sensor serial alone, as text")
            << registry({stringValue(QStringLiteral("ambient-light-sensor-serial-num"), QStringLiteral("a1b2"))})
            << QStringLiteral("- - \"A1B2\"");
        // Nothing is left once the zero bytes are dropped, so the result is "absent" and not "- -
        // -".
        QTest::newRow("serials of zero bytes only")
            << registry({dataValue(QStringLiteral("coverglass-serial-number"), QByteArray(16, '\0')),
                         dataValue(QStringLiteral("raw-panel-serial-number"), QByteArray(16, '\0'))})
            << QStringLiteral("absent");
        QTest::newRow("node without factory serials")
            << registry({stringValue(QStringLiteral("IORegistryEntryName"), QStringLiteral("product"))})
            << QStringLiteral("absent");
        QTest::newRow("empty") << QString() << QStringLiteral("absent");
        QTest::newRow("not a property list") << QStringLiteral("ioreg: option requires an argument -- n\n")
                                             << QStringLiteral("absent");
    }

    void readsFactoryValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(FactoryValues::parse(text)), expected);
    }

    void readsPanelIdentifiers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("two framebuffers, one panel")
            << fixtureText(QStringLiteral("ioreg/Panel_ID-m1-laptop.plist")) << QStringList{QStringLiteral("FMX1425MQ1PL7JG3M")};
        // "0000" is dropped, the padded data gives "B2", the entry without the key is passed over,
        // "a1" gives "A1", and "B2+X" normalizes to "B2", which is already listed. The explicit
        // length of 4 keeps the two zero bytes in the input.
        QTest::newRow("first-seen order, unusable values skipped")
            << registry({stringValue(QStringLiteral("Panel_ID"), QStringLiteral("0000")),
                         dataValue(QStringLiteral("Panel_ID"), QByteArray("b2\0\0", 4)),
                         stringValue(QStringLiteral("IOObjectClass"), QStringLiteral("AppleCLCD2")),
                         stringValue(QStringLiteral("Panel_ID"), QStringLiteral("a1")),
                         stringValue(QStringLiteral("Panel_ID"), QStringLiteral("B2+X"))})
            << QStringList{QStringLiteral("B2"), QStringLiteral("A1")};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("truncated output")
            << fixtureText(QStringLiteral("ioreg/Panel_ID-m1-laptop.plist")).left(200) << QStringList();
    }

    void readsPanelIdentifiers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // The lists are compared in order, so this checks the sequence as well as the contents.
        QCOMPARE(panelIdentifiers(text), expected);
    }

    void readsLightSensor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("second node is the built-in one")
            << fixtureText(QStringLiteral("ioreg/CFSN-m1-laptop.plist"))
            << QStringLiteral("\"0A1B2C3D4E5F\" true true false");
        // A blob is written as hexadecimal digits, two for each byte, so its leading zero byte is
        // part of the serial and must not be stripped as padding.
        QTest::newRow("blob beginning with a zero byte keeps it")
            << registry({dataValue(QStringLiteral("CFSN"), bytes({0x00, 0xAB, 0x00, 0x01}))})
            << QStringLiteral("\"00AB0001\" - - -");
        // A blob of zeros counts as no serial, but the node still yields its other values, and a
        // known false is not the same as missing.
        QTest::newRow("blob of zero bytes")
            << registry({dataValue(QStringLiteral("CFSN"), QByteArray(8, '\0'))
                         + rawValue(QStringLiteral("Calibrated"), QStringLiteral("<false/>"))})
            << QStringLiteral("- false - -");
        QTest::newRow("serial as text")
            << registry({stringValue(QStringLiteral("CFSN"), QStringLiteral("c0ffee"))})
            << QStringLiteral("\"C0FFEE\" - - -");
        // An integer 0 for Built-In does not mark a node as built in. With no marked node the
        // first one is used, hence "AA" and not "BB".
        QTest::newRow("no node says built in: the first")
            << registry({stringValue(QStringLiteral("CFSN"), QStringLiteral("aa"))
                             + rawValue(QStringLiteral("Built-In"), QStringLiteral("<integer>0</integer>")),
                         stringValue(QStringLiteral("CFSN"), QStringLiteral("bb"))})
            << QStringLiteral("\"AA\" - - -");
        // A node was found, so there is a result with empty fields, whereas FactoryValues reports
        // "absent" when none of its values is there.
        QTest::newRow("node without any value")
            << registry({stringValue(QStringLiteral("IOObjectClass"), QStringLiteral("AppleSPUVD6286"))})
            << QStringLiteral("- - - -");
        QTest::newRow("empty") << QString() << QStringLiteral("absent");
        QTest::newRow("a property list without dictionaries")
            << QStringLiteral("<plist version=\"1.0\"><string>CFSN</string></plist>") << QStringLiteral("absent");
    }

    void readsLightSensor()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(ALSInfo::parse(text)), expected);
    }

    // The self-test and the calibration source come from separate listings, so each row has two
    // inputs, and either may be empty.
    void readsTouchIDSensor_data()
    {
        QTest::addColumn<QString>("selfTest");
        QTest::addColumn<QString>("calibration");
        QTest::addColumn<QString>("expected");

        const auto source = [](const QString &value) { return stringValue(QStringLiteral("MesaCalBlobSource"), value); };
        QTest::newRow("recorded sensor")
            << fixtureText(QStringLiteral("ioreg/MesaSelfTest-m1-laptop.plist"))
            << fixtureText(QStringLiteral("ioreg/MesaCalBlobSource-m1-laptop.plist")) << QStringLiteral("\"Ok\" \"FDR\"");
        // "FDR" is recognized in either case, so both earlier entries are passed over and "Sensor"
        // wins although it comes last.
        QTest::newRow("a source other than the factory wins")
            << QString() << registry({source(QStringLiteral("FDR")), source(QStringLiteral("fdr")), source(QStringLiteral("Sensor"))})
            << QStringLiteral("- \"Sensor\"");
        QTest::newRow("factory sources only: the first, in its case")
            << QString() << registry({source(QStringLiteral("fdr")), source(QStringLiteral("FDR"))})
            << QStringLiteral("- \"fdr\"");
        // The entry without the key is skipped, then the first value found counts, even though a
        // later one says "OK".
        QTest::newRow("first self-test value of any entry")
            << registry({stringValue(QStringLiteral("IOObjectClass"), QStringLiteral("AppleMesaSEPDriver")),
                         stringValue(QStringLiteral("MesaSelfTest"), QStringLiteral("FAIL")),
                         stringValue(QStringLiteral("MesaSelfTest"), QStringLiteral("OK"))})
            << QString() << QStringLiteral("\"FAIL\" -");
        // Unreadable input gives a result with empty fields here, not "absent".
        QTest::newRow("nothing read") << QString() << QStringLiteral("garbage") << QStringLiteral("- -");
    }

    void readsTouchIDSensor()
    {
        QFETCH(QString, selfTest);
        QFETCH(QString, calibration);
        QFETCH(QString, expected);
        QCOMPARE(describe(MesaInfo::parse(selfTest, calibration)), expected);
    }

    void readsBiometrics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("recorded configuration")
            << fixtureText(QStringLiteral("bioutil/status-m1-laptop.txt")) << QVariant(true);
        QTest::newRow("blanks and capitals")
            << QStringLiteral("   BIOMETRICS Functionality:  1 \n") << QVariant(true);
        QTest::newRow("not functional") << QStringLiteral("\tBiometrics functionality: 0\n") << QVariant(false);
        // The first line with the label settles the answer even if its value is unusable; the 1 on
        // the second line is not consulted.
        QTest::newRow("first matching line decides")
            << QStringLiteral("Biometrics functionality: unknown\nBiometrics functionality: 1\n") << QVariant();
        // The empty pieces made by the double colon and the closing one are passed over, which
        // leaves "1" as the value.
        QTest::newRow("last piece after colons")
            << QStringLiteral("Biometrics functionality:: 1:\n") << QVariant(true);
        QTest::newRow("no such line") << QStringLiteral("bioutil: Operation not permitted\n") << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void readsBiometrics()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(biometricsFunctional(text)), expected);
    }

    void readsPowerLogBattery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("recorded row") << fixtureText(QStringLiteral("sqlite3/powerlog-battery-config.json"))
                                      << QStringLiteral("false 3722");
        // The number may come as a string, and 2 counts as changed just as 1 would. A null week is
        // treated as missing, and blank lines around the array do not matter.
        QTest::newRow("changed, as text and with blank lines")
            << QStringLiteral("\n [{\"BatterySerialChanged\":\"2\",\"WeekMfd\":null}]\n\n") << QStringLiteral("true -");
        QTest::newRow("only the flag, not changed")
            << QStringLiteral("[{\"BatterySerialChanged\":0}]") << QStringLiteral("false -");
        // Fields are not gathered across rows: the flag stands only in the second row, so it is
        // missing from the result.
        QTest::newRow("first row of two")
            << QStringLiteral("[{\"WeekMfd\":1},\n{\"BatterySerialChanged\":1,\"WeekMfd\":2}]") << QStringLiteral("- 1");
        QTest::newRow("row without either value") << QStringLiteral("[{\"Other\":1}]") << QStringLiteral("absent");
        QTest::newRow("error message") << fixtureText(QStringLiteral("sqlite3/powerlog-unreadable.txt"))
                                       << QStringLiteral("absent");
        QTest::newRow("empty array") << QStringLiteral("[]") << QStringLiteral("absent");
        // One element that is not an object rejects the whole array, although the first row alone
        // would give a week.
        QTest::newRow("not all rows are objects") << QStringLiteral("[{\"WeekMfd\":1},3]") << QStringLiteral("absent");
        QTest::newRow("cut off") << QStringLiteral("[{\"BatterySerialChanged\":0,\"Wee") << QStringLiteral("absent");
        QTest::newRow("empty") << QString() << QStringLiteral("absent");
    }

    void readsPowerLogBattery()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(PowerlogBattery::parse(text)), expected);
    }

    void readsCamera_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("recorded module")
            << fixtureText(QStringLiteral("ioreg/FrontCameraModuleSerialNumString-m1-laptop.plist"))
            << QStringLiteral("\"DN8149300KPJ1LK1E\" true");
        // A placeholder is reported as no serial, while the flag from the same listing is still
        // read.
        QTest::newRow("placeholder serial in zero-padded data")
            << fixtureText(QStringLiteral("ioreg/FrontCameraModuleSerialNumString-placeholder.plist"))
            << QStringLiteral("- false");
        // The placeholder check depends on case, so this text passes as a serial. It also keeps
        // its lower-case letter, where the panel and light sensor serials are put in upper case.
        QTest::newRow("lower-case x is a real serial")
            << registry({stringValue(QStringLiteral("FrontCameraModuleSerialNumString"), QStringLiteral("XXx000"))})
            << QStringLiteral("\"XXx000\" -");
        QTest::newRow("entry without values")
            << registry({stringValue(QStringLiteral("IOObjectClass"), QStringLiteral("AppleH13CamIn"))})
            << QStringLiteral("- -");
        QTest::newRow("empty") << QString() << QStringLiteral("absent");
    }

    void readsCamera()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(CameraInfo::parse(text)), expected);
    }

    void readsWifiVendor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        const auto vendor = [](const QByteArray &blob) {
            return registry({dataValue(QStringLiteral("subsystem-vendor-id"), blob)});
        };
        QTest::newRow("recorded card") << fixtureText(QStringLiteral("ioreg/ARPT-intel-laptop.plist")) << QVariant(0x106B);
        // The low byte comes first: 0x14 * 256 + 0xE4 = 0x14E4.
        QTest::newRow("two bytes, little-endian") << vendor(bytes({0xE4, 0x14})) << QVariant(0x14E4);
        QTest::newRow("one byte") << vendor(bytes({0x6B})) << QVariant();
        // 4203 is 0x106B, the same number the recorded card gives, but only a data element is
        // accepted.
        QTest::newRow("a number instead of data")
            << registry({rawValue(QStringLiteral("subsystem-vendor-id"), QStringLiteral("<integer>4203</integer>"))})
            << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void readsWifiVendor()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(wifiVendorID(text)), expected);
    }

    void describesEdid_data()
    {
        QTest::addColumn<QByteArray>("edid");
        QTest::addColumn<QVariant>("expected");

        const QByteArray panel = recordedEdid();
        // The rows below patch this block at fixed offsets, so its size is checked first. On
        // failure QCOMPARE returns from the function, and none of the rows are added.
        QCOMPARE(panel.size(), 128);
        QTest::newRow("built-in panel") << panel << QVariant(QStringLiteral("APP Color LCD"));
        // The name at offset 90 repeats the recorded one and is dropped; its line feed ends the
        // text. The text at 108 fills all 13 bytes, so it has no terminator, and it is added after
        // the name.
        QTest::newRow("same name twice adds nothing, text descriptor follows")
            << withDescriptor(withDescriptor(panel, 90, 0xFC, "Color LCD\n"), 108, 0xFE, "LP133WQ1-SJEV")
            << QVariant(QStringLiteral("APP Color LCD LP133WQ1-SJEV"));
        QTest::newRow("serial number descriptor is ignored")
            << withDescriptor(panel, 90, 0xFF, "C02XG0FDJGH5") << QVariant(QStringLiteral("APP Color LCD"));
        // Offset 72 holds the recorded name, so this replaces it. The length of 9 keeps "LCD"
        // behind the zero byte in the input, to show that it is not read.
        QTest::newRow("text stops at a zero byte")
            << withDescriptor(panel, 72, 0xFC, QByteArray("Color\0LCD", 9)) << QVariant(QStringLiteral("APP Color"));
        // 0xE8 opens a three-byte UTF-8 sequence but a padding space follows, so it becomes one
        // replacement character. The padding itself is trimmed from the result.
        QTest::newRow("invalid UTF-8 is replaced")
            << withDescriptor(panel, 72, 0xFC, "Pannello \xE8") << QVariant(QStringLiteral("APP Pannello \uFFFD"));
        // Bytes 8 and 9 hold the maker as three five-bit letters with A as 1, so "APP" is 1, 16,
        // 16, or 06 10. Zeroing both bytes gives three letters of value 0, which stand for
        // nothing.
        QByteArray noMaker = panel;
        noMaker[8] = 0;
        noMaker[9] = 0;
        QTest::newRow("letters out of range leave the maker out") << noMaker << QVariant(QStringLiteral("Color LCD"));
        // With neither maker nor name left, the result is absent and not an empty string.
        QTest::newRow("nothing to name") << withDescriptor(noMaker, 72, 0x10, QByteArray(13, '\0')) << QVariant();
        // The second block starts at byte 128 and carries the name "Other", which must not show up
        // in the result.
        QTest::newRow("extension blocks are ignored")
            << panel + withDescriptor(panel, 72, 0xFC, "Other") << QVariant(QStringLiteral("APP Color LCD"));
        QTest::newRow("127 bytes") << panel.left(127) << QVariant();
        // An EDID begins with 00, six bytes of FF and 00 again, so changing byte 7 is enough to
        // have the block refused.
        QByteArray badHeader = panel;
        badHeader[7] = char(0xFF);
        QTest::newRow("wrong header") << badHeader << QVariant();
        QTest::newRow("empty") << QByteArray() << QVariant();
    }

    void describesEdid()
    {
        QFETCH(QByteArray, edid);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(edidDescription(edid)), expected);
    }

    void readsEdidOfTheBuiltInDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("recorded display") << fixtureText(QStringLiteral("ioreg/AppleBacklightDisplay-intel-laptop.plist"))
                                          << QVariant(QStringLiteral("APP Color LCD"));
        // The EDID is accepted only as a data element; hexadecimal digits in a string are not
        // decoded, even when they spell a correct header.
        QTest::newRow("EDID as text")
            << registry({stringValue(QStringLiteral("IODisplayEDID"), QStringLiteral("00ffffffffffff00"))}) << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
    }

    void readsEdidOfTheBuiltInDisplay()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(variantOf(edidPanel(text)), expected);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included last
// because it needs the full class definition above it.
QTEST_GUILESS_MAIN(TestPartsEvidence)
#include "test_parts_evidence.moc"

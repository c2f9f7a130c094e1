#include "core/json_value.h"
#include "core/localization.h"
#include "core/mac_test_outcome.h"
#include "core/check_catalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

class OutcomeModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearLanguage(); }

    void equalityKeepsCasesApart()
    {
        QVERIFY(JSONValue(1) != JSONValue::fromDouble(1.0));
        QVERIFY(JSONValue("1") != JSONValue(1));
        QVERIFY(JSONValue::fromDouble(0.0) == JSONValue::fromDouble(-0.0));
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(JSONValue::fromDouble(nan) != JSONValue::fromDouble(nan));
        QVERIFY(JSONValue(JSONValue::Array{1, 2}) != JSONValue(JSONValue::Array{2, 1}));
        QVERIFY(JSONValue() == JSONValue::null());
        // Texts compare as Unicode text: canonically equivalent spellings are equal.
        QVERIFY(JSONValue(QString::fromUtf8("caff\u00e8")) == JSONValue(QString::fromUtf8("caffe\u0300")));
        QVERIFY(JSONValue(JSONValue::Array{QString::fromUtf8("\u00e8")}) == JSONValue(JSONValue::Array{QString::fromUtf8("e\u0300")}));
        QVERIFY(JSONValue("caffe") != JSONValue(QString::fromUtf8("caff\u00e8")));
    }

    void objectsIgnoreMemberOrder()
    {
        const auto a = JSONValue::parseObject(R"({"a":1,"b":[true,null]})");
        const auto b = JSONValue::parseObject(R"({"b":[true,null],"a":1})");
        QVERIFY(a && b);
        QCOMPARE(*a, *b);
    }

    void decodesEachCase_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expectedCase");
        QTest::newRow("null") << QByteArray("null") << "null";
        QTest::newRow("true") << QByteArray("true") << "bool";
        QTest::newRow("one") << QByteArray("1") << "int";
        QTest::newRow("negative") << QByteArray("-42") << "int";
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << "int";
        QTest::newRow("beyond int64") << QByteArray("9223372036854775808") << "double";
        QTest::newRow("fraction") << QByteArray("1.5") << "double";
        QTest::newRow("digit in text") << QByteArray("\"7\"") << "string";
        QTest::newRow("array") << QByteArray("[1,\"a\"]") << "array";
        QTest::newRow("object") << QByteArray("{\"k\":{}}") << "object";
    }

    void decodesEachCase()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expectedCase);
        const auto object = JSONValue::parseObject("{\"v\":" + json + "}");
        QVERIFY(object);
        const JSONValue &value = object->at("v");
        const QString actual = value.isNull() ? "null"
            : value.isBool()                 ? "bool"
            : value.isInt()                  ? "int"
            : value.isDouble()               ? "double"
            : value.isString()               ? "string"
            : value.isArray()                ? "array"
                                             : "object";
        QCOMPARE(actual, expectedCase);
    }

    void decodesIntegersExactly()
    {
        const auto object = JSONValue::parseObject(R"({"big":9007199254740993,"low":-9223372036854775808})");
        QVERIFY(object);
        QCOMPARE(object->at("big").integer(), std::optional<std::int64_t>(9007199254740993LL));
        QCOMPARE(object->at("low").integer(), std::optional<std::int64_t>(std::numeric_limits<std::int64_t>::min()));
    }

    void rejectsWhatIsNotAnObject_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("{type:");
        QTest::newRow("array") << QByteArray("[1]");
        QTest::newRow("trailing") << QByteArray("{} x");
    }

    void rejectsWhatIsNotAnObject()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!JSONValue::parseObject(text));
    }

    void frameTextIsSortedCompactAndPlain()
    {
        QCOMPARE(JSONValue::jsonText({}), QString("{}"));
        const JSONObject frame{
            {"type", "test_result"},
            {"raw", JSONObject{{"zeta", 1}, {"alpha", JSONValue::fromDouble(2.5)}, {"url", "a/b"}}},
            {"measured_value", "Caffè 100%"},
            {"flags", JSONValue::Array{true, JSONValue::null()}},
        };
        QCOMPARE(JSONValue::jsonText(frame),
                 QString(R"({"flags":[true,null],"measured_value":"Caffè 100%","raw":{"alpha":2.5,"url":"a/b","zeta":1},"type":"test_result"})"));
        QVERIFY(JSONValue::jsonBytes(frame).contains("Caff\xc3\xa8"));
    }

    // A single bad number must not cost the whole frame.
    void nonFiniteDoublesBecomeNull()
    {
        const JSONObject frame{
            {"type", "test_result"},
            {"raw", JSONObject{{"nan", JSONValue::fromDouble(std::nan(""))},
                               {"deep", JSONValue::Array{JSONValue::fromDouble(INFINITY)}}}},
        };
        QCOMPARE(JSONValue::jsonText(frame),
                 QString(R"({"raw":{"deep":[null],"nan":null},"type":"test_result"})"));
    }

    void frameTextRoundTrips()
    {
        const JSONObject frame{
            {"int", std::int64_t{1} << 60},
            {"double", JSONValue::fromDouble(0.1)},
            {"text", "\"quoted\"\n\\"},
            {"nested", JSONObject{{"a", JSONValue::Array{}}, {"b", JSONObject{}}}},
        };
        QCOMPARE(JSONValue::parseObject(JSONValue::jsonBytes(frame)), std::optional<JSONObject>(frame));
    }

    // The frame writer writes exactly what Qt's compact JSON writes for the same tree:
    // escapes, UTF-8, the form of numbers, the order of keys.
    void frameTextIsQtsCompactForm_data()
    {
        QTest::addColumn<JSONValue>("value");
        QString controls;
        for (char16_t unit = 0; unit < 0x20; ++unit)
            controls.append(QChar(unit));
        QTest::newRow("control characters") << JSONValue(controls + QString::fromUtf8("\x7f\"\\/'<>&"));
        QTest::newRow("two, three and four UTF-8 bytes") << JSONValue(QString::fromUtf8("è € 😀 \xef\xbf\xbf"));
        QTest::newRow("lone high surrogate at the end") << JSONValue(QString::fromUtf16(u"a\xd83d"));
        QTest::newRow("high surrogate before a letter") << JSONValue(QString::fromUtf16(u"\xd83dz"));
        QTest::newRow("lone low surrogate") << JSONValue(QString::fromUtf16(u"\xde00 x"));
        QTest::newRow("empty text") << JSONValue(QString());
        for (const double number : {0.1, 30.4, 2.0, -0.0, 1e21, 1e-7, 5e-324, 1.7976931348623157e308, 100000.0,
                                    123456789.125, 1e16, -3.5e-12, 9007199254740992.0, -9007199254740992.0,
                                    9007199254740994.0, 4503599627370497.0})
            QTest::addRow("double %.17g", number) << JSONValue::fromDouble(number);
        QTest::newRow("int64 extremes")
            << JSONValue(JSONValue::Array{std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(), 0, -1});
        QTest::newRow("keys beyond ASCII")
            << JSONValue(JSONObject{{"b", 1}, {"a", true}, {QString::fromUtf8("é"), false}, {"Z", JSONValue::null()},
                                    {QString::fromUtf8("😀"), 2}, {QString::fromUtf16(u"\xffef"), 3}});
        QTest::newRow("empty containers")
            << JSONValue(JSONValue::Array{JSONValue::Array{}, JSONObject{}, JSONObject{{"", JSONValue::Array{}}}});
    }

    void frameTextIsQtsCompactForm()
    {
        QFETCH(JSONValue, value);
        const JSONObject frame{{"v", value}, {"w", JSONValue::Array{value, value}}};
        const QByteArray qt = QJsonDocument(JSONValue(frame).toJson().toObject()).toJson(QJsonDocument::Compact);
        QCOMPARE(JSONValue::jsonBytes(frame), qt);
    }

    void statusTexts()
    {
        for (auto status : {TestStatus::Pass, TestStatus::Fail, TestStatus::Skip, TestStatus::Error})
            QCOMPARE(testStatusFromText(testStatusText(status)), std::optional<TestStatus>(status));
        QCOMPARE(testStatusText(TestStatus::Pass), QString("pass"));
        QCOMPARE(testStatusFromText("PASS"), std::nullopt);
        QCOMPARE(testStatusFromText(" skip"), std::nullopt);
    }

    void catalogue()
    {
        QCOMPARE(CheckCatalogue::automaticCodes().size(), 13);
        QCOMPARE(CheckCatalogue::guidedCodes().size(), 19);
        QCOMPARE(CheckCatalogue::guidedCodeSet().size(), 19);
        QCOMPARE(CheckCatalogue::automaticCodes().first(), QString("device_info"));
        QCOMPARE(CheckCatalogue::guidedCodes().last(), QString("mac_lid_sensor"));
        for (const QString &code : CheckCatalogue::automaticCodes())
            QVERIFY(!CheckCatalogue::guidedCodeSet().contains(code));

        // The bench asks by these exact codes, in this order.
        QCOMPARE(CheckCatalogue::automaticCodes(),
                 (QStringList{"device_info", "device_serial", "mac_os_version", "battery_health",
                              "storage_memory", "panic_log", "charging", "wifi", "bluetooth", "mac_thermal",
                              "mac_security", "mac_parts", "mac_display_refresh"}));
        QCOMPARE(CheckCatalogue::guidedCodes(),
                 (QStringList{"lcd_colors", "backlight", "mac_keyboard", "mac_keyboard_backlight",
                              "mac_trackpad_grid", "multitouch", "mac_trackpad_click", "force_touch",
                              "mac_haptic", "audio_channels", "microphone", "headphone_jack", "camera_front",
                              "mac_ports", "mac_hdmi", "mac_sd_card", "touch_id", "ambient_light",
                              "mac_lid_sensor"}));
    }

    // Exactly five guided tests are judged by the operator; every other guided
    // test is measured.
    void declaredCodesAreExactlyTheFive()
    {
        QStringList declared;
        for (const QString &code : CheckCatalogue::automaticCodes() + CheckCatalogue::guidedCodes()) {
            if (CheckCatalogue::methodLabel(code) == u"dichiarata")
                declared << code;
        }
        QCOMPARE(declared,
                 (QStringList{"lcd_colors", "backlight", "mac_keyboard_backlight", "mac_haptic", "camera_front"}));
    }

    void methodLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("automatic") << "mac_parts" << "automatica";
        QTest::newRow("first automatic") << "device_info" << "automatica";
        QTest::newRow("declared camera") << "camera_front" << "dichiarata";
        QTest::newRow("declared haptic") << "mac_haptic" << "dichiarata";
        QTest::newRow("declared colours") << "lcd_colors" << "dichiarata";
        QTest::newRow("measured") << "microphone" << "misurata";
        QTest::newRow("empty") << "" << "misurata";
        QTest::newRow("unknown") << "preflight_power" << "misurata";
        QTest::newRow("case matters") << "MAC_PARTS" << "misurata";
    }

    void methodLabel()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(CheckCatalogue::methodLabel(code), label);
    }

    void sharedSkips()
    {
        const auto sensor = MacTestOutcome::sensorNotResponding("ambient_light", "Nessun dato");
        QCOMPARE(sensor, (MacTestOutcome{TestStatus::Skip, QString("Nessun dato"),
                                         {{"reason", "sensore_non_risponde"},
                                          {"esito", "*.sensore_non_risponde"},
                                          {"metodo", "misurata"}}}));

        const auto camera = MacTestOutcome::permissionDenied("camera_front", "fotocamera");
        QCOMPARE(camera.measuredValue, std::optional<QString>("Permesso della fotocamera non concesso"));
        QCOMPARE(camera.raw, (JSONObject{{"reason", "permesso_negato"},
                                         {"esito", "*.permesso_negato"},
                                         {"metodo", "dichiarata"},
                                         {"permesso", "fotocamera"}}));

        const auto capital = MacTestOutcome::permissionDenied("microphone", "Microfono");
        QCOMPARE(capital.measuredValue, std::optional<QString>("Permesso non concesso"));
        QCOMPARE(capital.raw.at("permesso"), JSONValue("Microfono"));

        const auto accessory = MacTestOutcome::noAccessory("mac_hdmi");
        QCOMPARE(accessory.status, TestStatus::Skip);
        QCOMPARE(accessory.raw.size(), size_t(3));
        QCOMPARE(accessory.raw.at("esito"), JSONValue("*.accessorio_assente"));
    }

    void sharedSkipsFollowTheLanguage()
    {
        QVERIFY(applyLanguage(QString("en")));
        QCOMPARE(MacTestOutcome::permissionDenied("microphone", "microfono").measuredValue,
                 std::optional<QString>("Microphone permission not granted"));
        clearLanguage();
    }
};

QTEST_GUILESS_MAIN(OutcomeModelTest)
#include "test_outcome_model.moc"

#include "input/keyboard_drawing.h"
#include "input/keyboard_layout.h"
#include "platform/keyboard_scan_codes.h"
#include "platform/platform_backend.h"
#include "support/fake_mac.h"

#include <QTest>

#include <set>

Q_DECLARE_METATYPE(KeyboardLayoutKind)

namespace {

const std::vector<KeyboardLayoutKind> allKinds{KeyboardLayoutKind::Ansi, KeyboardLayoutKind::Iso,
                                               KeyboardLayoutKind::Jis};

std::vector<int> keysPerRow(const KeyRows &rows)
{
    std::vector<int> counts;
    for (const auto &row : rows)
        counts.push_back(int(row.size()));
    return counts;
}

std::vector<const KeyCap *> keysOf(const KeyRows &rows)
{
    std::vector<const KeyCap *> keys;
    for (const auto &row : rows) {
        for (const KeyCap &key : row)
            keys.push_back(&key);
    }
    return keys;
}

const KeyCap *findKey(const KeyRows &rows, std::uint16_t code)
{
    for (const KeyCap *key : keysOf(rows)) {
        if (key->code == code)
            return key;
    }
    return nullptr;
}

} // namespace

class TestKeyboardLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerLayout_data()
    {
        QTest::addColumn<KeyboardLayoutKind>("kind");
        QTest::addColumn<bool>("touchBar");
        QTest::addColumn<std::vector<int>>("perRow");
        QTest::addColumn<int>("required");
        QTest::addColumn<std::vector<double>>("widths");

        const std::vector<double> ansi{14.94, 16.06, 16.56, 16.14, 16.02, 16.7};
        const std::vector<double> iso{14.94, 16.06, 16.56, 15.24, 16.14, 16.7};
        const std::vector<double> jis{14.94, 15.76, 16.56, 15.24, 16.14, 16.82};
        auto withTouchBar = [](std::vector<double> widths) {
            widths[0] = 1.5;
            return widths;
        };
        QTest::newRow("ANSI") << KeyboardLayoutKind::Ansi << false << std::vector{13, 14, 14, 13, 12, 11} << 65 << ansi;
        QTest::newRow("ANSI, Touch Bar")
            << KeyboardLayoutKind::Ansi << true << std::vector{1, 14, 14, 13, 12, 11} << 64 << withTouchBar(ansi);
        QTest::newRow("ISO") << KeyboardLayoutKind::Iso << false << std::vector{13, 14, 14, 13, 13, 11} << 66 << iso;
        QTest::newRow("ISO, Touch Bar")
            << KeyboardLayoutKind::Iso << true << std::vector{1, 14, 14, 13, 13, 11} << 65 << withTouchBar(iso);
        QTest::newRow("JIS") << KeyboardLayoutKind::Jis << false << std::vector{13, 14, 14, 13, 13, 12} << 67 << jis;
        QTest::newRow("JIS, Touch Bar")
            << KeyboardLayoutKind::Jis << true << std::vector{1, 14, 14, 13, 13, 12} << 66 << withTouchBar(jis);
    }

    void rowsPerLayout()
    {
        QFETCH(KeyboardLayoutKind, kind);
        QFETCH(bool, touchBar);
        QFETCH(std::vector<int>, perRow);
        QFETCH(int, required);
        QFETCH(std::vector<double>, widths);

        const KeyRows rows = keyboardRows(kind, touchBar);
        QCOMPARE(keysPerRow(rows), perRow);

        std::set<std::uint16_t> codes;
        int requiredKeys = 0;
        for (const KeyCap *key : keysOf(rows)) {
            QVERIFY2(codes.insert(key->code).second, qPrintable(QStringLiteral("code %1 drawn twice").arg(key->code)));
            requiredKeys += key->optional ? 0 : 1;
        }
        QCOMPARE(requiredKeys, required);

        for (std::size_t row = 0; row < rows.size(); ++row)
            QVERIFY2(qFuzzyCompare(KeyboardDrawing::rowWidth(rows[row]), widths[row]),
                     qPrintable(QStringLiteral("row %1").arg(row)));

        // The function row: escape alone and optional with a Touch Bar, else a
        // required escape followed by optional F1-F12.
        const KeyCap &escape = rows[0][0];
        QCOMPARE(escape.code, std::uint16_t(53));
        QCOMPARE(escape.optional, touchBar);
        for (std::size_t index = 1; index < rows[0].size(); ++index)
            QVERIFY(rows[0][index].optional && rows[0][index].special);
        // Every key outside the function row is required.
        for (std::size_t row = 1; row < rows.size(); ++row) {
            for (const KeyCap &key : rows[row])
                QVERIFY(!key.optional);
        }
        // The space bar has no label and is never looked up.
        const KeyCap *space = findKey(rows, 49);
        QVERIFY(space && space->special && space->label.isEmpty());
    }

    void jisKeys()
    {
        const KeyRows rows = keyboardRows(KeyboardLayoutKind::Jis, false);
        // Row 1: 1 ... 0, "-", then "^" with the code other layouts give "=".
        QCOMPARE(rows[1][10].label, QStringLiteral("-"));
        QCOMPARE(rows[1][11], (KeyCap{24, 1.0, QStringLiteral("^"), false, false}));
        QCOMPARE(rows[1][12], (KeyCap{93, 1.0, QStringLiteral("¥"), false, false}));
        QCOMPARE(rows[1][13], (KeyCap{51, 1.2, QStringLiteral("⌫"), false, true}));
        QCOMPARE(rows[3].back(), (KeyCap{42, 1.0, QStringLiteral("]"), false, false}));
        QCOMPARE(rows[4][rows[4].size() - 2], (KeyCap{94, 1.0, QStringLiteral("_"), false, false}));
        // The bottom row: eisu and kana beside a shorter space bar, no right option.
        QCOMPARE(*findKey(rows, 102), (KeyCap{102, 1.25, QStringLiteral("英数"), false, true}));
        QCOMPARE(*findKey(rows, 104), (KeyCap{104, 1.25, QStringLiteral("かな"), false, true}));
        QCOMPARE(findKey(rows, 49)->width, 3.5);
        QVERIFY(!findKey(rows, 61));
        // ISO moves return up and backslash down, and adds "<" beside the left shift.
        const KeyRows iso = keyboardRows(KeyboardLayoutKind::Iso, false);
        QCOMPARE(iso[1][0], (KeyCap{10, 1.0, QStringLiteral("§"), false, false}));
        QCOMPARE(iso[4][1], (KeyCap{50, 1.0, QStringLiteral("<"), false, false}));
        QCOMPARE(iso[2].back().code, std::uint16_t(36));
    }

    void layoutKind_data()
    {
        QTest::addColumn<std::uint32_t>("type");
        QTest::addColumn<KeyboardLayoutKind>("kind");
        QTest::newRow("ISO") << fourCharCode("ISO ") << KeyboardLayoutKind::Iso;
        QTest::newRow("JIS") << fourCharCode("JIS ") << KeyboardLayoutKind::Jis;
        QTest::newRow("ANSI") << fourCharCode("ANSI") << KeyboardLayoutKind::Ansi;
        QTest::newRow("unknown") << fourCharCode("????") << KeyboardLayoutKind::Ansi;
        QTest::newRow("ISO without its blank") << fourCharCode("ISO\0") << KeyboardLayoutKind::Ansi;
        QTest::newRow("no answer") << std::uint32_t(0) << KeyboardLayoutKind::Ansi;
    }

    void layoutKind()
    {
        QFETCH(std::uint32_t, type);
        QFETCH(KeyboardLayoutKind, kind);
        QCOMPARE(keyboardLayoutKindForType(type), kind);

        const InstalledFakeMac mac;
        mac->keyboardLayoutType = type;
        QCOMPARE(currentKeyboardLayoutKind(), kind);
    }

    void rawValues()
    {
        for (const KeyboardLayoutKind kind : allKinds)
            QCOMPARE(keyboardLayoutKindFromRaw(keyboardLayoutRawValue(kind)), kind);
        QCOMPARE(keyboardLayoutRawValue(KeyboardLayoutKind::Iso), QStringLiteral("iso"));
        QCOMPARE(keyboardLayoutKindFromRaw(QStringLiteral("ISO")), std::nullopt);
        QCOMPARE(keyboardLayoutKindFromRaw(QStringLiteral("")), std::nullopt);
    }

    void mediaKeys_data()
    {
        QTest::addColumn<std::uint32_t>("keyType");
        QTest::addColumn<int>("code"); // -1: none
        QTest::newRow("volume up") << 0u << 111;
        QTest::newRow("volume down") << 1u << 103;
        QTest::newRow("brightness up") << 2u << 120;
        QTest::newRow("brightness down") << 3u << 122;
        QTest::newRow("caps lock") << 4u << -1;
        QTest::newRow("mute") << 7u << 109;
        QTest::newRow("eject") << 14u << -1;
        QTest::newRow("play") << 16u << 100;
        QTest::newRow("next") << 17u << 101;
        QTest::newRow("previous") << 18u << 98;
        QTest::newRow("fast forward") << 19u << 101;
        QTest::newRow("rewind") << 20u << 98;
        QTest::newRow("illumination up") << 21u << 97;
        QTest::newRow("illumination down") << 22u << 96;
        QTest::newRow("past the table") << 23u << -1;
        QTest::newRow("far past") << 0xFFFFu << -1;
    }

    void mediaKeys()
    {
        QFETCH(std::uint32_t, keyType);
        QFETCH(int, code);
        const auto expected = code < 0 ? std::nullopt : std::optional<std::uint16_t>(std::uint16_t(code));
        QCOMPARE(mediaKeyCode(keyType), expected);
    }

    void labelsFromTheLayout()
    {
        const InstalledFakeMac mac;
        mac->keyboardTexts = {{0, QStringLiteral("a")},       {50, QStringLiteral(" ` ")},
                              {33, QStringLiteral("\u00e8")}, {27, QStringLiteral("\u00b4")},
                              {39, QStringLiteral(" \n\t")},  {41, QStringLiteral("")}};
        const std::map<std::uint16_t, QString> labels = keyLabels({0, 50, 33, 27, 39, 41, 12});
        const std::map<std::uint16_t, QString> expected{
            {0, QStringLiteral("A")}, {50, QStringLiteral("`")}, {33, QStringLiteral("\u00c8")},
            {27, QStringLiteral("\u00b4")}};
        QCOMPARE(labels, expected);
        QCOMPARE(mac->keyboardTextQuestions(), (std::vector<std::vector<std::uint16_t>>{{0, 50, 33, 27, 39, 41, 12}}));
    }

    // Every drawn key but fn has a place on a PC keyboard, so that the test is
    // real under X11 too.
    void everyDrawnKeyHasAScanCode()
    {
        std::set<std::uint16_t> reachable;
        for (std::uint32_t evdev = 0; evdev < 256; ++evdev) {
            if (const auto code = macKeyCodeForEvdev(evdev))
                reachable.insert(*code);
        }
        for (const KeyboardLayoutKind kind : allKinds) {
            for (const bool touchBar : {false, true}) {
                const KeyRows rows = keyboardRows(kind, touchBar);
                for (const KeyCap *key : keysOf(rows)) {
                    if (key->code == 63)
                        continue;
                    QVERIFY2(reachable.contains(key->code),
                             qPrintable(QStringLiteral("%1 (%2)").arg(key->label).arg(key->code)));
                }
            }
        }
        QVERIFY(!reachable.contains(63));
    }

    void x11ScanCodes_data()
    {
        QTest::addColumn<std::uint32_t>("scanCode");
        QTest::addColumn<int>("code"); // -1: none
        QTest::newRow("no scan code") << 0u << -1;
        QTest::newRow("below the offset") << 7u << -1;
        QTest::newRow("escape") << 9u << 53;
        QTest::newRow("A") << 38u << 0;
        QTest::newRow("grave") << 49u << 50;
        QTest::newRow("102nd") << 94u << 10;
        QTest::newRow("left meta") << 133u << 55;
        QTest::newRow("right alt") << 108u << 61;
        QTest::newRow("up") << 111u << 126;
        QTest::newRow("F5") << 71u << 96;
        QTest::newRow("keypad 7") << 79u << -1;
        QTest::newRow("volume up key") << 123u << -1;
    }

    void x11ScanCodes()
    {
        QFETCH(std::uint32_t, scanCode);
        QFETCH(int, code);
        const auto expected = code < 0 ? std::nullopt : std::optional<std::uint16_t>(std::uint16_t(code));
        QCOMPARE(macKeyCodeForX11ScanCode(scanCode), expected);
    }

    void drawingScale_data()
    {
        QTest::addColumn<KeyboardLayoutKind>("kind");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("unit");
        QTest::newRow("ANSI at full width") << KeyboardLayoutKind::Ansi << false << 980.0 << 980 / 16.7;
        QTest::newRow("ISO at full width") << KeyboardLayoutKind::Iso << false << 980.0 << 980 / 16.7;
        QTest::newRow("JIS at full width") << KeyboardLayoutKind::Jis << false << 980.0 << 980 / 16.82;
        QTest::newRow("ANSI in a narrow window") << KeyboardLayoutKind::Ansi << false << 501.0 << 501 / 16.7;
        QTest::newRow("no rows: capped") << KeyboardLayoutKind::Ansi << true << 980.0 << 64.0;
    }

    void drawingScale()
    {
        QFETCH(KeyboardLayoutKind, kind);
        QFETCH(bool, noRows);
        QFETCH(double, width);
        QFETCH(double, unit);
        const KeyRows rows = noRows ? KeyRows{} : keyboardRows(kind, false);
        QVERIFY(qFuzzyCompare(KeyboardDrawing::unitFor(width, rows), unit));
    }
};

QTEST_MAIN(TestKeyboardLayout)
#include "test_keyboard_layout.moc"

#include "input/keyboard_layout.h"
#include "input/keyboard_progress.h"

#include <QTest>

Q_DECLARE_METATYPE(KeyboardLayoutKind)
Q_DECLARE_METATYPE(MacTestOutcome)

namespace {

using Codes = std::set<std::uint16_t>;

JSONValue::Array integers(const std::vector<int> &values)
{
    JSONValue::Array array;
    for (const int value : values)
        array.emplace_back(value);
    return array;
}

} // namespace

class TestKeyboardProgress : public QObject
{
    Q_OBJECT

private slots:
    void progress()
    {
        const KeyRows rows{{{53, 1.5, "esc", false, true}, {122, 1, "F1", true, true}},
                           {{0, 1, "A", false, false}, {1, 1, "S", false, false}}};
        KeyboardProgress progress(rows);
        QCOMPARE(progress.all, (Codes{0, 1, 53, 122}));
        QCOMPARE(progress.required, (Codes{0, 1, 53}));
        QVERIFY(progress.pressed.empty());
        QCOMPARE(progress.missing(), (std::vector<std::uint16_t>{0, 1, 53}));

        progress.mark(122); // optional: never enough on its own
        progress.mark(7);   // not drawn: ignored
        QCOMPARE(progress.pressed, (Codes{122}));
        QVERIFY(!progress.isComplete());

        progress.mark(53);
        progress.mark(1);
        QCOMPARE(progress.missing(), (std::vector<std::uint16_t>{0}));
        progress.mark(0);
        QVERIFY(progress.isComplete());
        QVERIFY(progress.missing().empty());
        QVERIFY(KeyboardProgress{}.isComplete()); // nothing required
    }

    void outcome_data()
    {
        QTest::addColumn<Codes>("pressed");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<bool>("external");
        QTest::addColumn<MacTestOutcome>("expected");

        // Required: 0, 1, 2; optional keys 122 and 120 were drawn too.
        const auto outcome = [](TestStatus status, const char *measured, int received, int optional,
                                std::vector<int> missing, bool external, const char *esito, const char *metodo) {
            return MacTestOutcome{status, QString::fromUtf8(measured),
                                  JSONObject{{"layout", "iso"},
                                             {"tasti_totali", 3},
                                             {"tasti_provati", received},
                                             {"tasti_facoltativi_provati", optional},
                                             {"tasti_mancanti", integers(missing)},
                                             {"tastiera_esterna", external},
                                             {"esito", esito},
                                             {"metodo", metodo}}};
        };
        QTest::newRow("every key") << Codes{0, 1, 2, 122} << false << false
                                   << outcome(TestStatus::Pass, "Tutti i 3 tasti rilevati", 3, 1, {}, false,
                                              "*.superato", "misurata");
        QTest::newRow("keys missing") << Codes{1, 120, 122} << false << false
                                      << outcome(TestStatus::Fail, "2 tasti non rilevati", 1, 2, {0, 2}, false,
                                                 "*.guasto", "misurata");
        QTest::newRow("one key missing") << Codes{0, 1} << false << false
                                         << outcome(TestStatus::Fail, "1 tasto non rilevato", 2, 0, {2}, false,
                                                    "*.guasto", "misurata");
        QTest::newRow("declared with nothing missing")
            << Codes{0, 1, 2} << true << false
            << outcome(TestStatus::Fail, "0 tasti non rilevati", 3, 0, {}, false, "*.guasto", "dichiarata");
        QTest::newRow("external keyboard, every key")
            << Codes{0, 1, 2} << false << true
            << outcome(TestStatus::Pass, "Tutti i 3 tasti rilevati", 3, 0, {}, true, "*.superato", "dichiarata");
        QTest::newRow("external keyboard, keys missing")
            << Codes{} << false << true
            << outcome(TestStatus::Fail, "3 tasti non rilevati", 0, 0, {0, 1, 2}, true, "*.guasto", "dichiarata");
    }

    void outcome()
    {
        QFETCH(Codes, pressed);
        QFETCH(bool, declared);
        QFETCH(bool, external);
        QFETCH(MacTestOutcome, expected);
        QCOMPARE(keyboardOutcome({0, 1, 2}, pressed, KeyboardLayoutKind::Iso, declared, external), expected);
    }
};

QTEST_MAIN(TestKeyboardProgress)
#include "test_keyboard_progress.moc"

// The keyboard-backlight test: its two answers, by clicks on its screen.
#include "input/keyboard_backlight_view.h"

#include "runtime/guided_controls.h"
#include "support/app_look.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QTest>

Q_DECLARE_METATYPE(MacTestOutcome)

class KeyboardBacklightTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("no") << "No, non si illuminano bene"
                            << MacTestOutcome{TestStatus::Fail, QStringLiteral("Retroilluminazione che non si accende"),
                                              {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
        QTest::newRow("yes") << "Sì, si illuminano"
                             << MacTestOutcome{TestStatus::Pass, QStringLiteral("Retroilluminazione regolare"),
                                               {{"esito", "*.superato"}, {"metodo", "dichiarata"}}};
    }

    // Each answer ends the test once, with exactly "esito" and "metodo".
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(MacTestOutcome, expected);
        QList<MacTestOutcome> outcomes;
        KeyboardBacklightView view(GuidedContext{QStringLiteral("mac_keyboard_backlight"),
                                                 [&outcomes](const MacTestOutcome &outcome) { outcomes << outcome; }});
        view.resize(900, 660);
        view.show();
        QVERIFY(view.skipButton());
        saveScreenshot(&view, QStringLiteral("mac_keyboard_backlight"));
        BenchButton *pressed = nullptr;
        for (BenchButton *candidate : view.findChildren<BenchButton *>()) {
            if (candidate->text() == button)
                pressed = candidate;
        }
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(outcomes, QList<MacTestOutcome>{expected});
    }
};

QTEST_MAIN(KeyboardBacklightTest)
#include "test_keyboard_backlight.moc"

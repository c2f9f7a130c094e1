/*
 * Shows the reopen screen in a real window and drives it by keyboard, counting in a lambda how
 * often its callback runs. One test leaves the screen waiting, where the button is hidden and the
 * count must stay 0. The other runs once per data row: it passes a failure to gaveUp(), then
 * expects that row's text, a visible and focused button, and a count of 1 after one key. Both wait
 * for an active window first, because keyboard focus depends on it.
 */
#include "app/reopen_view.h"

#include "runtime/guided_stage.h"
#include "ui/bench_button.h"

#include "support/app_look.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// Lets the failure be a column type of the data table, which QFETCH looks up by metatype.
Q_DECLARE_METATYPE(RelaunchFailure)

// The screen that follows "Riapri Velmyr per Mac": while the application
// reopens it has nothing to press; once the reopen gave up it says why, and
// its "Continua" has the focus, which the space bar or Return presses.
class TestReopenView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void whileItReopensNothingIsPressed()
    {
        int continued = 0;
        ReopenView view(QStringLiteral("Microfono"), [&continued] { ++continued; });
        view.resize(600, 660);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // QApplication::focusWidget() is null when nothing has the focus, so the key clicks below
        // need a widget to go to.
        view.setFocus();
        QCOMPARE(view.titleLabel()->text(), QStringLiteral("Microfono"));
        QCOMPARE(view.instructionLabel()->text(),
                 QStringLiteral("Velmyr per Mac si sta riaprendo. La diagnosi resta collegata."));
        QVERIFY(!view.continueButton()->isVisible());
        saveScreenshot(&view, QStringLiteral("reopen"));
        // The focus widget is looked up again for each key, so the last Space would press whatever
        // Tab had moved to.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(continued, 0);
    }

    void aReopenThatGaveUpSaysWhy_data()
    {
        QTest::addColumn<RelaunchFailure>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("picture");
        QTest::newRow("not started") << RelaunchFailure{RelaunchFailure::Kind::NotStarted, {}, "refused"}
                                     << "Velmyr per Mac non si è riaperto: il Mac non ha avviato la nuova finestra. "
                                        "La diagnosi continua qui."
                                     << Qt::Key_Return << "reopen-not-started";
        QTest::newRow("no space") << RelaunchFailure{RelaunchFailure::Kind::NotSaved,
                                                     SessionStore::SaveProblem::NoSpace, {}}
                                  << "Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su "
                                     "questo Mac, e non c'è spazio. La diagnosi continua qui."
                                  << Qt::Key_Space << "reopen-no-space";
        // The empty picture name makes this row skip the screenshot.
        QTest::newRow("data folder not writable")
            << RelaunchFailure{RelaunchFailure::Kind::NotSaved, SessionStore::SaveProblem::NotWritable, {}}
            << "Velmyr per Mac non si è riaperto: per riaprirsi deve salvare la diagnosi su questo Mac, e la "
               "cartella dei dati di Velmyr non è scrivibile. La diagnosi continua qui."
            << Qt::Key_Return << "";
    }
    void aReopenThatGaveUpSaysWhy()
    {
        QFETCH(RelaunchFailure, failure);
        QFETCH(QString, text);
        QFETCH(Qt::Key, key);
        QFETCH(QString, picture);
        int continued = 0;
        ReopenView view(QStringLiteral("Altoparlanti sinistro e destro"), [&continued] { ++continued; });
        pressFocusedButtonOnReturn(&view); // as the stage does
        view.resize(600, 660);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // Focus starts on the view itself, so finding it on the button later shows that it moved
        // there after gaveUp().
        view.setFocus();
        view.gaveUp(failure);
        QCOMPARE(view.instructionLabel()->text(), text);
        QVERIFY(view.continueButton()->isVisible());
        // Retried, since the focus may only move once events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), view.continueButton());
        if (!picture.isEmpty())
            saveScreenshot(&view, picture);
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(continued, 1);
    }
};

QTEST_MAIN(TestReopenView)
#include "test_reopen_view.moc"

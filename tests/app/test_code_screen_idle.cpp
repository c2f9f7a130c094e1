// The code screen while it waits for a person to type: the field's blinking
// cursor repaints the field, never the whole window.
#include "app/app_model.h"
#include "app/code_view.h"
#include "app/root_view.h"
#include "runtime/guided_stage.h"
#include "support/app_services.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The regions one widget is asked to paint.
class PaintRecorder final : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class TestCodeScreenIdle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerBenchFonts(); }

    void blinkingCursorRepaintsOnlyTheField()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        AppModelServices services =
            macKnownBySerial(QStringLiteral("C02TEST0001"), folder.filePath(QStringLiteral("diagnosi.json")));
        services.preflight = [] {};
        AppModel model(std::move(services));
        GuidedStage stage;
        // A quick blink, so that a few of them pass in a short wait.
        QGuiApplication::styleHints()->setCursorFlashTime(100);
        RootView root(model, stage);
        root.resize(600, 660);
        root.show();
        QVERIFY(QTest::qWaitForWindowActive(&root));
        model.start();
        QTRY_COMPARE(model.screen().kind, AppScreen::Kind::Code);
        auto *view = qobject_cast<CodeView *>(root.current());
        QVERIFY(view);
        QTRY_VERIFY(view->field()->hasFocus());
        QTest::qWait(200); // the screen's own first paints

        PaintRecorder background(&root);
        QTest::qWait(500); // a while for anything else that would repaint
        QTRY_VERIFY2(background.regions.size() >= 2, "the cursor should have blinked");
        const QRect field(view->field()->mapTo(&root, QPoint(0, 0)), view->field()->size());
        for (const QRegion &region : std::as_const(background.regions))
            QVERIFY2(field.contains(region.boundingRect()), qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                                                           .arg(region.boundingRect().x())
                                                                           .arg(region.boundingRect().y())
                                                                           .arg(region.boundingRect().width())
                                                                           .arg(region.boundingRect().height())));
    }
};

QTEST_MAIN(TestCodeScreenIdle)
#include "test_code_screen_idle.moc"

// The trackpad and Touch ID tests as the application runs them: each code
// builds its own screen on the stage, and the screen's answer is the outcome.
#include "app/check_modules.h"
#include "input/click_tracker.h"
#include "input/haptic_view.h"
#include "runtime/guided_stage.h"
#include "support/fake_platform.h"
#include "support/task_runner.h"
#include "ui/bench_button.h"

#include <QTest>

namespace {

// Kiosk mode that goes nowhere.
class StillKiosk final : public KioskControl
{
public:
    void enterKiosk(KioskScreen) override {}
    QWidget *appWindow() const override { return const_cast<QWidget *>(&m_window); }
    bool hasSavedWindow() const override { return false; }
    void restoreKioskWindow(QWidget *) override {}
    void restoreSavedPresentationOptions() override {}

private:
    QWidget m_window;
};

} // namespace

class InputModulesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachCodeBuildsItsScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("screen");
        QTest::newRow("mac_trackpad_grid") << "mac_trackpad_grid" << "trackpadGridView";
        QTest::newRow("multitouch") << "multitouch" << "multitouchTestView";
        QTest::newRow("mac_trackpad_click") << "mac_trackpad_click" << "trackpadClickView";
        QTest::newRow("force_touch") << "force_touch" << "forceTouchView";
        QTest::newRow("mac_haptic") << "mac_haptic" << "hapticView";
        QTest::newRow("touch_id") << "touch_id" << "touchIDTestView";
    }
    void eachCodeBuildsItsScreen()
    {
        QFETCH(QString, code);
        QFETCH(QString, screen);
        QVERIFY(CheckModules::makeGuided(code));
        for (const CheckModules::GuidedRow &row : CheckModules::guidedRegistry()) {
            if (row.code != code)
                continue;
            QVERIFY(row.content);
            std::unique_ptr<QWidget> first(row.content({code, {}}));
            std::unique_ptr<QWidget> second(row.content({code, {}}));
            QCOMPARE(first->objectName(), screen);
            QVERIFY(first != second); // a fresh screen for every presentation
        }
    }

    // The haptic test run as a module: the user's answer ends it.
    void hapticModuleEndsWithTheAnswer()
    {
        auto mac = std::make_shared<FakePlatformBackend>();
        ScopedPlatformBackend installed(mac);
        StillKiosk kiosk;
        GuidedStage stage(&kiosk);
        const std::unique_ptr<GuidedModule> found = CheckModules::makeGuided(QStringLiteral("mac_haptic"));
        QVERIFY(found);
        GuidedModule module(found->screen(), CheckModules::guidedRegistry().at(8).content, &stage);
        QCOMPARE(CheckModules::guidedRegistry().at(8).code, QString("mac_haptic"));
        auto run = startTask(module.run(QStringLiteral("mac_haptic"), {}, {}));
        QVERIFY(stage.active());
        auto *view = qobject_cast<HapticView *>(stage.active()->view.data());
        QVERIFY(view);
        view->findChildren<BenchButton *>().at(1)->click(); // "Sì, li ho sentiti"
        QTRY_VERIFY(run->finished);
        QCOMPARE(*run->value, hapticOutcome(true));
    }
};

QTEST_MAIN(InputModulesTest)
#include "test_input_modules.moc"

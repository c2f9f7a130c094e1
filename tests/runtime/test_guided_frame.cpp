#include "runtime/guided_controls.h"
#include "runtime/guided_frame.h"
#include "runtime/guided_module.h"
#include "runtime/guided_stage.h"
#include "runtime/open_lid_view.h"
#include "support/fake_tool_runner.h"
#include "support/painted.h"
#include "support/task_runner.h"
#include "ui/theme.h"

#include <QFontInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(MacTestOutcome)

namespace {

const QStringList hidQuery{"-a", "-r", "-c", "IOHIDDevice", "-d1"};

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Kiosk mode that writes down where it was asked to go.
class RecordingKiosk final : public KioskControl
{
public:
    QList<KioskScreen> entered;
    void enterKiosk(KioskScreen screen) override { entered << screen; }
    QWidget *appWindow() const override { return nullptr; }
    bool hasSavedWindow() const override { return false; }
    void restoreKioskWindow(QWidget *) override {}
    void restoreSavedPresentationOptions() override {}
};

} // namespace

class TestGuidedFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerBenchFonts(); }

    void skipAndNoAccessoryButtonsGiveTheirOutcomes()
    {
        GuidedStage stage(nullptr);
        QStringList log;
        auto presenter = startTask(stage.present("headphone_jack", KioskScreen::Window, false,
                                                 [&](const GuidedContext &context) {
                                                     auto *noAccessory = new NoAccessoryButton(
                                                         context, [&log] { log << QStringLiteral("before finish"); });
                                                     return new GuidedFrame("Cuffie", std::nullopt, true, nullptr,
                                                                            {noAccessory}, nullptr, &stage);
                                                 }));
        auto *frame = qobject_cast<GuidedFrame *>(stage.active()->view.data());
        QVERIFY(frame);
        auto *button = frame->findChild<NoAccessoryButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton); // a second press once the screen has ended: no outcome
        QTRY_VERIFY(presenter->finished);
        QCOMPARE(log, QStringList({"before finish", "before finish"}));
        QCOMPARE(*presenter->value, MacTestOutcome::noAccessory("headphone_jack"));

        auto skipped = startTask(stage.present("mac_hdmi", KioskScreen::Window, false, [&](const GuidedContext &) {
            return new GuidedFrame("HDMI", std::nullopt, true, nullptr, {}, nullptr, &stage);
        }));
        frame = qobject_cast<GuidedFrame *>(stage.active()->view.data());
        QVERIFY(frame->skipButton());
        QCOMPARE(frame->skipButton()->accessibleName(), QStringLiteral("Salta"));
        QTest::mouseClick(frame->skipButton(), Qt::LeftButton);
        QTRY_VERIFY(skipped->finished);
        QCOMPARE(*skipped->value, GuidedStage::operatorSkipOutcome("mac_hdmi"));
    }

    void frameLayout()
    {
        const QString longInstruction = QString("Tieni premuto ogni tasto della tastiera finché non diventa verde. ")
                                            .repeated(6);
        GuidedFrame withAll("Tastiera", longInstruction, true, new QLabel("contenuto"), {new QLabel("azione")});
        withAll.resize(1000, 700);
        withAll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withAll));
        QLabel *instruction = withAll.instructionLabel();
        QVERIFY(instruction);
        QVERIFY(instruction->width() <= GuidedFrame::maximumTextWidth);
        // Wrapped onto several lines, and never cut.
        QVERIFY(instruction->height() >= 3 * QFontMetrics(instruction->font()).height());
        QVERIFY(instruction->height() >= instruction->heightForWidth(instruction->width()));
        const QRect skip = withAll.skipButton()->geometry();
        QCOMPARE(skip.right() + 1, withAll.width() - 20);
        QCOMPARE(skip.top(), 20);

        GuidedFrame bare("Prima di iniziare", std::nullopt, false, nullptr, {});
        QVERIFY(!bare.skipButton());
        QVERIFY(!bare.instructionLabel());
        QVERIFY(!bare.findChild<SkipButton *>());
    }

    void externalInputWarning_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("shown");

        QTest::newRow("external keyboard") << true << false << "ioreg/IOHIDDevice-desktop.plist" << true;
        QTest::newRow("external mouse, pointer asked") << false << true << "ioreg/IOHIDDevice-desktop.plist" << true;
        QTest::newRow("only a mouse, keyboard asked")
            << true << false << "ioreg/IOHIDDevice-desktop-mouse-only.plist" << false;
        QTest::newRow("laptop without external devices")
            << true << true << "ioreg/IOHIDDevice-m1-laptop.plist" << false;
        QTest::newRow("registry unreadable") << true << true << "" << false;
    }

    void externalInputWarning()
    {
        QFETCH(bool, keyboard);
        QFETCH(bool, pointer);
        QFETCH(QString, fixture);
        QFETCH(bool, shown);

        FakeToolRunner tools;
        if (!fixture.isEmpty())
            tools.serveFixture("/usr/sbin/ioreg", hidQuery, fixture);
        QWidget screen;
        auto *layout = new QVBoxLayout(&screen);
        auto *warning = new ExternalInputWarning(keyboard, pointer, nullptr, tools.runner());
        layout->addWidget(warning);
        QSignalSpy answered(warning, &ExternalInputWarning::answered);
        QVERIFY(!warning->isVisibleTo(&screen)); // nothing until the registry answers
        screen.show();
        QTRY_COMPARE(answered.size(), 1); // a quick answer may come during show()
        QCOMPARE(warning->present(), shown);
        QCOMPARE(warning->isVisible(), shown);
        QCOMPARE(tools.calls().size(), 1);

        screen.hide();
        screen.show(); // on screen again: asked again
        QTRY_COMPARE(answered.size(), 2);
        QCOMPARE(tools.calls().size(), 2);
    }

    void guidedModuleShowsAFreshScreenFullScreenEachRun()
    {
        RecordingKiosk kiosk;
        GuidedStage stage(&kiosk);
        int built = 0;
        GuidedModule module(
            KioskScreen::BuiltIn,
            [&built](const GuidedContext &context) {
                ++built;
                return new QLabel(context.code);
            },
            &stage);
        QList<QPointer<QWidget>> views;
        for (int run = 0; run < 2; ++run) {
            bool progressed = false;
            auto outcome = startTask(module.run("lcd_colors", [&](double) { progressed = true; }, {}));
            QVERIFY(stage.active());
            views << stage.active()->view;
            stage.active()->context.finish({TestStatus::Pass, std::nullopt, {{"esito", "*.superato"}}});
            QTRY_VERIFY(outcome->finished);
            QCOMPARE(outcome->value->status, TestStatus::Pass);
            QVERIFY(!progressed);
        }
        QCOMPARE(built, 2);
        QVERIFY(views[0] != views[1] || !views[0]);
        QCOMPARE(kiosk.entered, QList<KioskScreen>({KioskScreen::BuiltIn, KioskScreen::BuiltIn}));
    }

    // Screenshots of the frame and the open-lid screen, drawn offscreen with
    // the bundled fonts.
    void screenshots()
    {
        auto *pills = new QWidget;
        auto *pillColumn = new QVBoxLayout(pills);
        auto *waiting = new StatusPill("Caricatore non collegato", false);
        auto *done = new StatusPill("Coperchio aperto", true);
        pillColumn->addWidget(waiting);
        pillColumn->addWidget(done);
        GuidedFrame frame("Prima di iniziare", QString("Collega il caricatore e tieni il coperchio aperto."), true,
                          pills, {new BenchButton("Continua lo stesso", BenchButtonStyle{false})});
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QImage shot = frame.grab().toImage();
        if (qEnvironmentVariableIsSet("VELMYR_SCREENSHOTS"))
            shot.save(qEnvironmentVariable("VELMYR_SCREENSHOTS") + "/guided-frame.png");

        QCOMPARE(QFontInfo(frame.titleLabel()->font()).family(), archivoFamily);
        QCOMPARE(QFontInfo(frame.titleLabel()->font()).styleName(), QStringLiteral("ExtraBold"));
        QCOMPARE(QFontInfo(frame.wordmark()->font()).family(), splineSansMonoFamily);
        QCOMPARE(QFontInfo(frame.instructionLabel()->font()).family(), archivoFamily);

        QCOMPARE(shot.pixelColor(5, 5), benchPaper());
        QCOMPARE(shot.pixelColor(28, 5), benchGrid());
        QVERIFY(containsColour(shot.copy(frame.wordmark()->geometry()), benchAccent()));
        QVERIFY(containsColour(shot.copy(frame.titleLabel()->geometry()), benchInk()));
        QVERIFY(containsColour(shot.copy(frame.instructionLabel()->geometry()), benchInkMuted()));
        const QRect skip = frame.skipButton()->geometry();
        QVERIFY(near(shot.pixelColor(skip.left(), skip.center().y()), benchInk(), 40)); // its ink outline
        const QRect waitingDot(waiting->mapTo(&frame, QPoint(18, waiting->height() / 2 - 2)), QSize(6, 4));
        const QRect doneDot(done->mapTo(&frame, QPoint(18, done->height() / 2 - 2)), QSize(6, 4));
        QVERIFY(containsColour(shot.copy(waitingDot), benchHighlight()));
        QVERIFY(containsColour(shot.copy(doneDot), benchSuccess()));

        GuidedStage stage(nullptr);
        auto ask = startTask(stage.present("camera_front", KioskScreen::Window, false,
                                           [](const GuidedContext &context) { return new OpenLidView(context); }));
        auto *openLid = qobject_cast<OpenLidView *>(stage.active()->view.data());
        QVERIFY(openLid);
        QVERIFY(!openLid->skipButton());
        QCOMPARE(openLid->titleLabel()->text(), QStringLiteral("Apri il coperchio"));
        openLid->resize(800, 600);
        const QImage lidShot = openLid->grab().toImage();
        if (qEnvironmentVariableIsSet("VELMYR_SCREENSHOTS"))
            lidShot.save(qEnvironmentVariable("VELMYR_SCREENSHOTS") + "/open-lid.png");
        const QRect symbol = openLid->findChild<LaptopSymbol *>()->geometry();
        QVERIFY(containsColour(lidShot.copy(symbol), benchAccent()));
        QCOMPARE(QFontInfo(openLid->titleLabel()->font()).family(), archivoFamily);
        stage.skip();
        QTRY_VERIFY(ask->finished);
    }
};

QTEST_MAIN(TestGuidedFrame)
#include "test_guided_frame.moc"

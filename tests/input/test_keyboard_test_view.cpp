#include "core/localization.h"
#include "input/keyboard_drawing.h"
#include "input/keyboard_model.h"
#include "input/keyboard_test_view.h"
#include "platform/keyboard_scan_codes.h"
#include "platform/local_backend.h"
#include "runtime/guided_stage.h"
#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/fake_tool_runner.h"
#include "support/screenshots.h"
#include "support/task_runner.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

Q_DECLARE_METATYPE(KeyboardLayoutKind)
Q_DECLARE_METATYPE(NativeKeyEvent)

namespace {

const QString ioreg = QStringLiteral("/usr/sbin/ioreg");
const QStringList hidQuery{"-a", "-r", "-c", "IOHIDDevice", "-d1"};
constexpr std::uint16_t fnCode = 63;

// A key press as Qt delivers it on a Mac: the virtual key code in
// nativeVirtualKey. Returns whether the receiver accepted it.
bool pressMacKey(QWidget *target, std::uint16_t code, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, code, 0, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, 0, code, 0, text);
    const bool accepted = QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    return accepted;
}

// A key press as Qt delivers it under X11: the evdev code plus 8 as the
// native scan code, the keysym as the native virtual key.
void pressX11Key(QWidget *target, std::uint32_t evdevCode, Qt::Key key = Qt::Key_unknown, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, evdevCode + 8, 0, 0, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, evdevCode + 8, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

std::vector<std::uint16_t> requiredCodes(const KeyRows &rows)
{
    std::vector<std::uint16_t> codes;
    for (const auto &row : rows) {
        for (const KeyCap &key : row) {
            if (!key.optional)
                codes.push_back(key.code);
        }
    }
    return codes;
}

NativeKeyEvent flagsChanged(std::uint16_t code)
{
    return {NativeKeyEvent::flagsChangedType, code, 0, 0};
}

NativeKeyEvent mediaKey(std::uint32_t keyType, std::uint32_t state, std::int16_t subtype = 8)
{
    return {NativeKeyEvent::systemDefinedType, 0, subtype, std::int64_t(keyType << 16 | state << 8)};
}

// A guided stage with the keyboard screen on it, its outcome awaited.
struct Presentation {
    std::shared_ptr<TaskOutcome<MacTestOutcome>> outcome;
    QPointer<KeyboardTestView> view;
};

Presentation present(GuidedStage &stage, FakeToolRunner &tools, bool touchBar = false)
{
    Presentation presentation;
    presentation.outcome = startTask(
        stage.present("mac_keyboard", KioskScreen::Window, false, [&tools, touchBar](const GuidedContext &context) {
            return new KeyboardTestView(context, new KeyboardModel(touchBar), nullptr, tools.runner());
        }));
    presentation.view = qobject_cast<KeyboardTestView *>(stage.active()->view.data());
    if (presentation.view) {
        presentation.view->resize(1280, 800);
        presentation.view->show();
    }
    return presentation;
}

} // namespace

class TestKeyboardTestView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void modelMarksKeysAndCompletesOnce()
    {
        const InstalledFakeMac mac;
        KeyboardModel model(true); // with a Touch Bar: escape is optional
        int completions = 0;
        model.onComplete = [&completions] { ++completions; };
        QSignalSpy changed(&model, &KeyboardModel::progressChanged);

        model.mark(200); // not drawn: only remembered as the last key
        QCOMPARE(model.lastPressed(), std::optional<std::uint16_t>(200));
        QVERIFY(model.progress().pressed.empty());
        QCOMPARE(changed.size(), 0);

        model.mark(53); // optional escape
        QCOMPARE(model.progress().pressed, (std::set<std::uint16_t>{53}));
        for (const std::uint16_t code : requiredCodes(model.rows()))
            model.mark(code);
        QCOMPARE(completions, 1);
        model.mark(0);
        model.mark(fnCode);
        QCOMPARE(completions, 1); // again after completion: nothing more
        QCOMPARE(model.lastPressed(), std::optional<std::uint16_t>(fnCode));
    }

    // The keyboard of this Mac's model: a Touch Bar draws no function row, and
    // the instruction then leaves out the fn key's sentence.
    void keyboardForThisMac_data()
    {
        QTest::addColumn<QString>("model"); // empty: "hw.model" cannot be read
        QTest::addColumn<std::size_t>("functionRow");
        QTest::addColumn<QString>("instruction");
        const QString pressEveryKey =
            QStringLiteral("Premi ogni tasto una volta: diventa verde quando il Mac lo sente.");
        const QString withFn = pressEveryKey + QStringLiteral(" Per i tasti da F1 a F12 tieni premuto fn.");
        QTest::newRow("with a Touch Bar") << "MacBookPro16,1" << std::size_t(1) << pressEveryKey;
        QTest::newRow("without") << "MacBookPro18,3" << std::size_t(13) << withFn;
        QTest::newRow("not in the table") << "MacBookPro99,9" << std::size_t(13) << withFn;
        QTest::newRow("unreadable") << "" << std::size_t(13) << withFn;
    }

    void keyboardForThisMac()
    {
        QFETCH(QString, model);
        QFETCH(std::size_t, functionRow);
        QFETCH(QString, instruction);
        const InstalledFakeMac mac;
        if (!model.isEmpty())
            mac->setSysctlText("hw.model", model);
        FakeToolRunner tools;
        KeyboardTestView view({"mac_keyboard", {}}, KeyboardTestView::makeModel(), nullptr, tools.runner());
        QCOMPARE(view.model()->rows()[0].size(), functionRow);
        QCOMPARE(view.instructionLabel()->text(), instruction);
    }

    // In every language the Touch Bar's instruction is the other one without
    // its sentence on the function keys.
    void touchBarInstructionInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void touchBarInstructionInEveryLanguage()
    {
        QFETCH(QString, language);
        const InstalledFakeMac mac;
        QVERIFY(applyLanguage(language));
        const auto cleanup = qScopeGuard([] { clearLanguage(); });
        FakeToolRunner tools;
        const KeyboardTestView touchBar({"mac_keyboard", {}}, new KeyboardModel(true), nullptr, tools.runner());
        const KeyboardTestView functionKeys({"mac_keyboard", {}}, new KeyboardModel(false), nullptr, tools.runner());
        const QString shorter = touchBar.instructionLabel()->text();
        const QString full = functionKeys.instructionLabel()->text();
        QVERIFY2(full.contains(QStringLiteral("F12")) && !shorter.contains(QStringLiteral("F12")),
                 qPrintable(shorter));
        QVERIFY2(full.startsWith(shorter + u' '), qPrintable(shorter + u'|' + full));
    }

    void nativeKeyEvents_data()
    {
        QTest::addColumn<NativeKeyEvent>("event");
        QTest::addColumn<int>("marked"); // -1: nothing
        QTest::addColumn<bool>("consumed");

        QTest::newRow("fn flags change") << flagsChanged(fnCode) << int(fnCode) << true;
        QTest::newRow("caps lock flags change") << flagsChanged(57) << 57 << true;
        QTest::newRow("right command flags change") << flagsChanged(54) << 54 << true;
        QTest::newRow("illumination down pressed: F5") << mediaKey(22, 0x0A) << 96 << false;
        QTest::newRow("pressed with the repeat flag")
            << NativeKeyEvent{NativeKeyEvent::systemDefinedType, 0, 8, 22 << 16 | 0x0A << 8 | 1} << 96 << false;
        QTest::newRow("volume up pressed: F12") << mediaKey(0, 0x0A) << 111 << false;
        QTest::newRow("media key released") << mediaKey(22, 0x0B) << -1 << false;
        QTest::newRow("eject: no function key") << mediaKey(14, 0x0A) << -1 << false;
        QTest::newRow("another subtype") << mediaKey(22, 0x0A, 7) << -1 << false;
        QTest::newRow("another event type") << NativeKeyEvent{13, 0, 8, 22 << 16 | 0x0A << 8} << -1 << false;
    }

    void nativeKeyEvents()
    {
        QFETCH(NativeKeyEvent, event);
        QFETCH(int, marked);
        QFETCH(bool, consumed);

        const InstalledFakeMac mac;
        KeyboardModel model(false);
        QVERIFY(!mac->sendNativeKey(event)); // nothing watches yet
        model.start();
        QCOMPARE(mac->nativeKeyWatches(), 1);
        QCOMPARE(mac->sendNativeKey(event), consumed);
        const std::set<std::uint16_t> expected =
            marked < 0 ? std::set<std::uint16_t>{} : std::set<std::uint16_t>{std::uint16_t(marked)};
        QCOMPARE(model.progress().pressed, expected);
        model.stop();
        model.stop();
        QCOMPARE(mac->nativeKeyWatches(), 0);
    }

    // On a Mac: every required key arrives (modifiers as flag changes), the
    // test passes by itself and tells which keyboard it saw.
    void passesByItselfOnAMac_data()
    {
        QTest::addColumn<std::uint32_t>("layoutType");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("required");
        QTest::newRow("ANSI") << KeyboardService::ansiLayoutType << "ansi" << 65;
        QTest::newRow("ISO") << KeyboardService::isoLayoutType << "iso" << 66;
        QTest::newRow("JIS") << KeyboardService::jisLayoutType << "jis" << 67;
    }

    void passesByItselfOnAMac()
    {
        QFETCH(std::uint32_t, layoutType);
        QFETCH(QString, layout);
        QFETCH(int, required);

        const InstalledFakeMac mac;
        mac->keyboardLayoutType = layoutType;
        FakeToolRunner tools;
        tools.serveFixture(ioreg, hidQuery, "ioreg/IOHIDDevice-m1-laptop.plist");
        GuidedStage stage;
        Presentation screen = present(stage, tools);
        QVERIFY(screen.view);
        KeyboardModel *model = screen.view->model();
        QCOMPARE(model->progress().required.size(), std::size_t(required));
        QCOMPARE(screen.view->missingLabel()->text(), QStringLiteral("Mancano %1 tasti").arg(required));

        const std::set<std::uint16_t> modifiers{fnCode, 59, 58, 55, 54, 61, 56, 60, 57};
        pressMacKey(screen.view, 122); // F1: optional, counted apart
        for (const std::uint16_t code : requiredCodes(model->rows())) {
            if (modifiers.contains(code))
                QVERIFY(mac->sendNativeKey(flagsChanged(code)));
            else
                QVERIFY(pressMacKey(screen.view, code));
        }
        QTRY_VERIFY(screen.outcome->finished);
        const MacTestOutcome &outcome = *screen.outcome->value;
        QCOMPARE(outcome.status, TestStatus::Pass);
        QCOMPARE(outcome.measuredValue, QStringLiteral("Tutti i %1 tasti rilevati").arg(required));
        QCOMPARE(outcome.raw.at("layout"), JSONValue(layout));
        QCOMPARE(outcome.raw.at("tasti_totali"), JSONValue(required));
        QCOMPARE(outcome.raw.at("tasti_provati"), JSONValue(required));
        QCOMPARE(outcome.raw.at("tasti_facoltativi_provati"), JSONValue(1));
        QCOMPARE(outcome.raw.at("tastiera_esterna"), JSONValue(false));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("misurata"));
        // Once for the notice when the screen came up, once for the result.
        QCOMPARE(tools.callLines(), QStringList(2, "/usr/sbin/ioreg -a -r -c IOHIDDevice -d1"));
        QCOMPARE(mac->nativeKeyWatches(), 0);
    }

    // On this machine: the keys come as X11 scan codes. A PC keyboard has no
    // fn key, so the operator declares it and the test fails on it alone.
    void x11KeysThroughToTheOutcome()
    {
        ScopedPlatformBackend installed(std::make_shared<LocalPlatformBackend>());
        FakeToolRunner tools;
        tools.serveFixture(ioreg, hidQuery, "ioreg/IOHIDDevice-desktop.plist"); // an external keyboard
        GuidedStage stage;
        Presentation screen = present(stage, tools);
        QVERIFY(screen.view);
        KeyboardModel *model = screen.view->model();
        QCOMPARE(model->layout(), KeyboardLayoutKind::Ansi);
        QVERIFY(model->labels().empty());

        // Every key of a PC keyboard that has a Mac place, the keypad's too.
        for (std::uint32_t evdev = 1; evdev < 200; ++evdev)
            pressX11Key(screen.view, evdev);
        QCOMPARE(model->progress().missing(), std::vector<std::uint16_t>{fnCode});
        QCOMPARE(screen.view->missingLabel()->text(), QStringLiteral("Manca 1 tasto"));
        QVERIFY(!screen.outcome->finished);

        QTest::mouseClick(screen.view->declareButton(), Qt::LeftButton);
        QTRY_VERIFY(screen.outcome->finished);
        const MacTestOutcome &outcome = *screen.outcome->value;
        QCOMPARE(outcome.status, TestStatus::Fail);
        QCOMPARE(outcome.measuredValue, QStringLiteral("1 tasto non rilevato"));
        QCOMPARE(outcome.raw.at("tasti_mancanti"), JSONValue(JSONValue::Array{JSONValue(fnCode + 0)}));
        QCOMPARE(outcome.raw.at("tasti_facoltativi_provati"), JSONValue(12)); // F1-F12
        QCOMPARE(outcome.raw.at("tastiera_esterna"), JSONValue(true));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("dichiarata"));
    }

    // While the screen shows, keys reach it and nothing else; once it has
    // gone, by its own end or by the operator's skip, they reach the
    // application's windows again.
    void keysReachTheWindowsAgainAfterwards_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("declared") << false;
        QTest::newRow("skipped") << true;
    }

    void keysReachTheWindowsAgainAfterwards()
    {
        QFETCH(bool, skip);
        const InstalledFakeMac mac;
        FakeToolRunner tools;
        GuidedStage stage;
        QLineEdit window;
        window.show();

        Presentation screen = present(stage, tools);
        QVERIFY(screen.view);
        pressMacKey(&window, 0, QStringLiteral("a"));
        QCOMPARE(window.text(), QString());
        QCOMPARE(screen.view->model()->progress().pressed, (std::set<std::uint16_t>{0}));

        if (skip)
            stage.skip();
        else
            screen.view->finish(true);
        if (!skip) // stopped at once, while the registry is still being asked
            pressMacKey(&window, 1, QStringLiteral("s"));
        QTRY_VERIFY(screen.outcome->finished);
        QCOMPARE(screen.outcome->value->status, skip ? TestStatus::Skip : TestStatus::Fail);
        QTRY_VERIFY(!screen.view);
        pressMacKey(&window, 2, QStringLiteral("d"));
        QCOMPARE(window.text(), skip ? QStringLiteral("d") : QStringLiteral("sd"));
        QCOMPARE(mac->nativeKeyWatches(), 0);
    }

    void drawingShowsLabelsAndPressedKeys()
    {
        const InstalledFakeMac mac;
        mac->keyboardLayoutType = KeyboardService::isoLayoutType;
        // An Italian layout: what it displays, as the system gives it.
        mac->keyboardTexts = {{10, QStringLiteral("\\")}, {33, QStringLiteral("è")}, {41, QStringLiteral("ò")},
                              {39, QStringLiteral("à")},  {12, QStringLiteral("q")}, {49, QStringLiteral(" ")}};
        KeyboardModel model(false);
        KeyboardDrawing drawing(model.rows(), model.labels());
        const auto keyOf = [&model](std::uint16_t code) {
            for (const auto &row : model.rows()) {
                for (const KeyCap &key : row) {
                    if (key.code == code)
                        return key;
                }
            }
            return KeyCap{};
        };
        QCOMPARE(drawing.labelFor(keyOf(33)), QStringLiteral("È"));
        QCOMPARE(drawing.labelFor(keyOf(12)), QStringLiteral("Q"));
        QCOMPARE(drawing.labelFor(keyOf(1)), QStringLiteral("S")); // no character: the fixed label
        QCOMPARE(drawing.labelFor(keyOf(49)), QString());          // special: never replaced
        QCOMPARE(drawing.labelFor(keyOf(51)), QStringLiteral("⌫"));

        drawing.resize(980, 440);
        QVERIFY(qFuzzyCompare(drawing.unit(), 980 / 16.7));
        const QRectF escape = drawing.keyRect(53);
        const QRectF tab = drawing.keyRect(48);
        QVERIFY(qFuzzyCompare(escape.height(), 0.7 * drawing.unit()));
        QVERIFY(qFuzzyCompare(tab.width(), 1.5 * drawing.unit()));
        QVERIFY(qFuzzyCompare(tab.left(), escape.left())); // rows aligned to the left
        QVERIFY(drawing.keyRect(200).isEmpty());

        drawing.setPressed({12});
        QTRY_VERIFY(drawing.findChildren<QVariantAnimation *>().isEmpty()); // the change has played
        const QImage image = drawing.grab().toImage();
        const QPoint centre = drawing.keyRect(12).toRect().topLeft() + QPoint(6, 6);
        QCOMPARE(image.pixelColor(centre * image.devicePixelRatio()), benchSuccess());
        const QPoint waiting = drawing.keyRect(13).toRect().topLeft() + QPoint(6, 6);
        QCOMPARE(image.pixelColor(waiting * image.devicePixelRatio()), benchSurface());
    }

    // The whole keyboard is drawn on the screen, whatever its size and layout:
    // every key inside the drawing, the drawing under the instruction and
    // above the button, all of it inside the screen.
    void keyboardFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<std::uint32_t>("layoutType");
        QTest::addColumn<bool>("touchBar");
        const std::pair<const char *, std::uint32_t> layouts[] = {{"ANSI", KeyboardService::ansiLayoutType},
                                                                   {"ISO", KeyboardService::isoLayoutType},
                                                                   {"JIS", KeyboardService::jisLayoutType}};
        for (const QSize screen : {QSize(1024, 640), QSize(1280, 800), QSize(1728, 1117)}) {
            for (const auto &[name, type] : layouts) {
                for (const bool touchBar : {false, true}) {
                    QTest::addRow("%dx%d %s%s", screen.width(), screen.height(), name,
                                  touchBar ? ", Touch Bar" : "")
                        << screen << type << touchBar;
                }
            }
        }
    }

    void keyboardFitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(std::uint32_t, layoutType);
        QFETCH(bool, touchBar);
        const InstalledFakeMac mac;
        mac->keyboardLayoutType = layoutType;
        FakeToolRunner tools;
        tools.serveFixture(ioreg, hidQuery, "ioreg/IOHIDDevice-m1-laptop.plist");
        GuidedStage stage;
        Presentation presentation = present(stage, tools, touchBar);
        QVERIFY(presentation.view);
        KeyboardTestView *view = presentation.view;
        view->resize(screen);
        QCoreApplication::sendPostedEvents(); // lay out at this size
        QVERIFY(QTest::qWaitForWindowExposed(view));

        const KeyboardDrawing *drawing = view->drawing();
        const QRect drawn(drawing->mapTo(view, QPoint(0, 0)), drawing->size());
        QVERIFY2(view->rect().contains(drawn), "the drawing leaves the screen");
        const QWidget *instruction = view->instructionLabel();
        const QRect instructionArea(instruction->mapTo(view, QPoint(0, 0)), instruction->size());
        QVERIFY2(drawn.top() >= instructionArea.bottom(), "the drawing covers the instruction");
        const QWidget *button = view->findChild<BenchButton *>();
        QVERIFY2(drawn.bottom() < button->mapTo(view, QPoint(0, 0)).y(), "the drawing covers the button");

        const QRectF inside = QRectF(drawing->rect()).adjusted(-0.01, -0.01, 0.01, 0.01); // rounding
        int keys = 0;
        for (const auto &row : keyboardRows(keyboardLayoutKindForType(layoutType), touchBar)) {
            for (const KeyCap &key : row) {
                const QRectF place = drawing->keyRect(key.code);
                QVERIFY2(!place.isEmpty() && inside.contains(place),
                         qPrintable(QStringLiteral("key %1 at %2,%3 %4x%5 outside %6x%7")
                                        .arg(key.code)
                                        .arg(place.x())
                                        .arg(place.y())
                                        .arg(place.width())
                                        .arg(place.height())
                                        .arg(drawing->width())
                                        .arg(drawing->height())));
                ++keys;
            }
        }
        QVERIFY(keys > 60);
        // Still a keyboard one can read: keys no smaller than 30 points.
        QVERIFY2(drawing->unit() >= 30, qPrintable(QString::number(drawing->unit())));
        if (screen == QSize(1024, 640) && layoutType == KeyboardService::ansiLayoutType && !touchBar)
            saveScreenshot(view, QStringLiteral("mac_keyboard-1024x640"));
        stage.skip();
        QTRY_VERIFY(presentation.outcome->finished);
    }

    void screenshots_data()
    {
        QTest::addColumn<std::uint32_t>("layoutType");
        QTest::addColumn<bool>("touchBar");
        QTest::addColumn<QString>("name");
        QTest::newRow("ANSI") << KeyboardService::ansiLayoutType << false << "mac_keyboard-ansi";
        QTest::newRow("ISO") << KeyboardService::isoLayoutType << false << "mac_keyboard-iso";
        QTest::newRow("JIS") << KeyboardService::jisLayoutType << false << "mac_keyboard-jis";
        QTest::newRow("ANSI, Touch Bar") << KeyboardService::ansiLayoutType << true << "mac_keyboard-ansi-touch-bar";
    }

    void screenshots()
    {
        QFETCH(std::uint32_t, layoutType);
        QFETCH(bool, touchBar);
        QFETCH(QString, name);
        const InstalledFakeMac mac;
        mac->keyboardLayoutType = layoutType;
        if (layoutType == KeyboardService::isoLayoutType)
            mac->keyboardTexts = {{10, QStringLiteral("\\")}, {33, QStringLiteral("è")}, {30, QStringLiteral("+")},
                                  {41, QStringLiteral("ò")},  {39, QStringLiteral("à")}, {42, QStringLiteral("ù")},
                                  {27, QStringLiteral("'")},  {24, QStringLiteral("ì")}, {50, QStringLiteral("<")},
                                  {44, QStringLiteral("-")}};
        FakeToolRunner tools;
        tools.serveFixture(ioreg, hidQuery, "ioreg/IOHIDDevice-m1-laptop.plist");
        GuidedStage stage;
        Presentation screen = present(stage, tools, touchBar);
        QVERIFY(screen.view);
        // Half-way through: the first two rows' letters and a few keys more.
        for (const std::uint16_t code : {18, 19, 20, 21, 23, 22, 12, 13, 14, 15, 17, 0, 1, 2, 3})
            pressMacKey(screen.view, code);
        pressMacKey(screen.view, 122);
        QTRY_VERIFY(screen.view->drawing()->findChildren<QVariantAnimation *>().isEmpty());
        saveScreenshot(screen.view, name);
        stage.skip();
        QTRY_VERIFY(screen.outcome->finished);
    }
};

QTEST_MAIN(TestKeyboardTestView)
#include "test_keyboard_test_view.moc"

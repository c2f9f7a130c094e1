// The screen-colour and brightness tests: the colours and their order, the
// sequence, the outcomes, and both screens driven by clicks and keys.
#include "media/backlight_view.h"
#include "media/display_tests.h"
#include "media/key_catcher.h"
#include "media/lcd_colors_view.h"

#include "runtime/guided_controls.h"
#include "runtime/guided_frame.h"
#include "support/app_look.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(MacTestOutcome)
Q_DECLARE_METATYPE(ColorSequence)

namespace {

// The button of a page with this title.
BenchButton *button(QWidget *page, const QString &title)
{
    for (BenchButton *candidate : page->findChildren<BenchButton *>()) {
        if (candidate->text() == title)
            return candidate;
    }
    return nullptr;
}

// Writes down the key presses that reach a widget.
class KeyProbe final : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

// A colours screen on show, its finish written down.
struct ColorsScreen {
    QList<MacTestOutcome> outcomes;
    LCDColorsView view;

    ColorsScreen()
        : view(GuidedContext{QStringLiteral("lcd_colors"),
                             [this](const MacTestOutcome &outcome) { outcomes << outcome; }},
               false, ColorSequence{6, 0, false})
    {
        pressFocusedButtonOnReturn(&view); // as the stage does
        view.resize(1000, 640);
        view.show();
    }

    QColor shownColor() const
    {
        const QImage picture = view.colorPage()->grab().toImage();
        return picture.pixelColor(20, picture.height() / 2);
    }
};

// The contrast ratio of two opaque colours (WCAG's relative luminance).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

MacTestOutcome colorsOutcome(bool defects)
{
    if (defects)
        return {TestStatus::Fail, QStringLiteral("Difetti visti sullo schermo"),
                {{"colori", 6}, {"esito", "lcd_colors.guasto"}, {"metodo", "dichiarata"}}};
    return {TestStatus::Pass, QStringLiteral("Nessun difetto visto"),
            {{"colori", 6}, {"esito", "*.superato"}, {"metodo", "dichiarata"}}};
}

} // namespace

class DisplayTestsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void colors_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("luminance");
        QTest::addColumn<bool>("light");
        QTest::newRow("black") << 0 << "nero" << 0.0 << false;
        QTest::newRow("white") << 1 << "bianco" << 1.0 << true;
        QTest::newRow("red") << 2 << "rosso" << 0.3 << false;
        QTest::newRow("green") << 3 << "verde" << 0.59 << true;
        QTest::newRow("blue") << 4 << "blu" << 0.11 << false;
        QTest::newRow("grey is not above one half") << 5 << "grigio" << 0.5 << false;
    }

    void colors()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(double, luminance);
        QFETCH(bool, light);
        const DisplayTests::ScreenColor &color = DisplayTests::lcdColors().at(std::size_t(position));
        QCOMPARE(color.name, name);
        QVERIFY(qAbs(color.luminance() - luminance) < 1e-9);
        QCOMPARE(color.isLight(), light);
    }

    void sequence_data()
    {
        QTest::addColumn<ColorSequence>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<ColorSequence>("end");
        QTest::newRow("one step") << ColorSequence{6, 0, false} << 1 << ColorSequence{6, 1, false};
        QTest::newRow("to the last colour") << ColorSequence{6, 0, false} << 5 << ColorSequence{6, 5, false};
        QTest::newRow("past the last colour") << ColorSequence{6, 0, false} << 6 << ColorSequence{6, 5, true};
        QTest::newRow("further steps change nothing") << ColorSequence{6, 0, false} << 9
                                                      << ColorSequence{6, 5, true};
        QTest::newRow("a single colour") << ColorSequence{1, 0, false} << 1 << ColorSequence{1, 0, true};
    }

    void sequence()
    {
        QFETCH(ColorSequence, start);
        QFETCH(int, steps);
        QFETCH(ColorSequence, end);
        for (int i = 0; i < steps; ++i)
            start.advance();
        QCOMPARE(start, end);
    }

    void outcomes_data()
    {
        QTest::addColumn<MacTestOutcome>("outcome");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("colours, defects seen") << lcdColorsOutcome(true) << colorsOutcome(true);
        QTest::newRow("colours, no defect") << lcdColorsOutcome(false) << colorsOutcome(false);
        QTest::newRow("brightness regular")
            << backlightOutcome(true)
            << MacTestOutcome{TestStatus::Pass, QStringLiteral("Luminosità regolare e uniforme"),
                              {{"esito", "*.superato"}, {"metodo", "dichiarata"}}};
        QTest::newRow("brightness faulty")
            << backlightOutcome(false)
            << MacTestOutcome{TestStatus::Fail, QStringLiteral("Luminosità che non cambia o non uniforme"),
                              {{"esito", "backlight.guasto"}, {"metodo", "dichiarata"}}};
    }

    void outcomes()
    {
        QFETCH(MacTestOutcome, outcome);
        QFETCH(MacTestOutcome, expected);
        QCOMPARE(outcome, expected);
    }

    // Through the six colours with a click and every advance key, then the
    // question; each colour is drawn as it is, with the help line and the
    // skip button in the variant its lightness asks for.
    void colorsAdvanceByClickAndKeys()
    {
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QCOMPARE(view.currentPage(), view.introPage());
        saveScreenshot(&view, QStringLiteral("lcd_colors-intro"));
        QTest::keyClick(&view, Qt::Key_Right); // not a key the introduction names: nothing moves
        QCOMPARE(view.currentPage(), view.introPage());
        QVERIFY(!view.keyCatcher()->isCatching());

        QTest::mouseClick(button(view.introPage(), QStringLiteral("Inizia")), Qt::LeftButton);
        QVERIFY(view.started());
        QVERIFY(view.keyCatcher()->isCatching());

        const auto &colors = DisplayTests::lcdColors();
        const QList<std::function<void()>> steps{
            [&] { QTest::keyClick(view.windowHandle(), Qt::Key_Space); }, // as the window system delivers it
            [&] { QTest::keyClick(&view, Qt::Key_Return); },
            [&] { QTest::keyClick(&view, Qt::Key_Right); },
            [&] { QTest::keyClick(&view, Qt::Key_Down); },
            [&] { QTest::mouseClick(view.colorPage(), Qt::LeftButton); },
            [&] { QTest::mouseClick(view.colorPage()->overlay(), Qt::LeftButton); }, // through the help line
        };
        for (std::size_t i = 0; i < colors.size(); ++i) {
            QCOMPARE(view.currentPage(), view.colorPage());
            QCOMPARE(view.sequence(), (ColorSequence{6, int(i), false}));
            const DisplayTests::ScreenColor &color = colors[i];
            const QColor expected = QColor::fromRgbF(float(color.red), float(color.green), float(color.blue));
            QCOMPARE(screen.shownColor().rgb(), expected.rgb());
            QCOMPARE(view.colorPage()->overlay()->text(),
                     QStringLiteral("Colore %1 di 6 · Clic o spazio: colore successivo").arg(i + 1));
            QCOMPARE(view.colorPage()->skipButton()->onDark(), !color.isLight());
            if (color.name == u"verde")
                saveScreenshot(&view, QStringLiteral("lcd_colors-color"));
            if (color.name == u"grigio")
                saveScreenshot(&view, QStringLiteral("lcd_colors-grey"));
            steps.at(qsizetype(i))();
        }
        QCOMPARE(view.sequence(), (ColorSequence{6, 5, true}));
        QCOMPARE(view.currentPage(), view.questionPage());
        QVERIFY(!view.keyCatcher()->isCatching());
        QCOMPARE(view.focusWidget(), view.questionPage()); // no answer chosen for the person
        QTest::keyClick(view.windowHandle(), Qt::Key_Space); // the question does not move on by itself
        QCOMPARE(view.sequence(), (ColorSequence{6, 5, true}));
        saveScreenshot(&view, QStringLiteral("lcd_colors-question"));
        QVERIFY(screen.outcomes.isEmpty());
    }

    // Keys that do not advance reach the window as usual; those that do are
    // used up by the colours.
    // The help line and "Salta" each stand on a background of their own, so
    // their text reads on every colour (at least 4.5:1, as for small text).
    void hintAndSkipLegibleOnEveryColour_data()
    {
        QTest::addColumn<int>("index");
        const auto &colors = DisplayTests::lcdColors();
        for (std::size_t i = 0; i < colors.size(); ++i)
            QTest::newRow(qPrintable(colors[i].name)) << int(i);
    }

    void hintAndSkipLegibleOnEveryColour()
    {
        QFETCH(int, index);
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QTest::mouseClick(button(view.introPage(), QStringLiteral("Inizia")), Qt::LeftButton);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(&view, Qt::Key_Right);
        ColorPage *page = view.colorPage();
        QCOMPARE(view.sequence().index, index);
        const QImage picture = page->grab().toImage();
        const QLabel *hint = page->overlay();
        const QColor hintText = hint->palette().color(QPalette::WindowText);
        // Behind the text: the padding left of it, half-way down.
        const QRect hintArea = hint->geometry();
        const QColor hintGround = picture.pixelColor(hintArea.left() + 10, hintArea.center().y());
        QVERIFY2(contrast(hintText, hintGround) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(hintText.name(), hintGround.name())));
        const QRect skipArea = page->skipButton()->geometry();
        const QColor skipGround = picture.pixelColor(skipArea.left() + 10, skipArea.center().y());
        const QColor skipText = page->skipButton()->onDark() ? QColor(Qt::white) : benchInk();
        QVERIFY2(contrast(skipText, skipGround) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(skipText.name(), skipGround.name())));
        QVERIFY(picture.pixelColor(20, picture.height() / 2).rgb() == screen.shownColor().rgb());
    }

    // The keys the introduction names (the space bar, return) start the
    // colours as "Inizia" does; they press "Salta" instead when the focus is
    // there.
    void introKeysStartTheColours_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("focusOnSkip");
        QTest::addColumn<bool>("starts");
        QTest::newRow("space bar") << Qt::Key_Space << false << true;
        QTest::newRow("return") << Qt::Key_Return << false << true;
        QTest::newRow("space bar on a focused Salta") << Qt::Key_Space << true << false;
        QTest::newRow("return with Salta focused") << Qt::Key_Return << true << false;
    }

    void introKeysStartTheColours()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, focusOnSkip);
        QFETCH(bool, starts);
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        QVERIFY(view.introKeyCatcher()->isCatching());
        SkipButton *skip = view.introPage()->skipButton();
        QSignalSpy skipped(skip, &QAbstractButton::clicked);
        if (focusOnSkip) {
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab); // "Inizia"
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
            QVERIFY(skip->hasFocus());
        }
        QTest::keyClick(view.windowHandle(), key); // as the window system delivers it
        QCOMPARE(view.started(), starts);
        QCOMPARE(skipped.size(), starts ? 0 : 1);
        if (!starts)
            return;
        QCOMPARE(view.currentPage(), view.colorPage());
        QCOMPARE(view.sequence(), (ColorSequence{6, 0, false}));
        QVERIFY(!view.introKeyCatcher()->isCatching());
        // The colours have the keys: the next press shows the second colour.
        QTest::keyClick(view.windowHandle(), Qt::Key_Space);
        QCOMPARE(view.sequence(), (ColorSequence{6, 1, false}));
    }

    // On a colour Tab gives "Salta" the focus and its ring shows; the space
    // bar still moves on, as the page says, whatever has the focus, and so do
    // the arrows; Return presses the focused "Salta"; a second Tab takes the
    // focus back to the colour, where Return moves on again.
    void colourPageKeysWithSaltaFocused_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("skips");
        QTest::newRow("space bar") << QList<int>{Qt::Key_Space} << 2 << false;
        QTest::newRow("space bar twice") << QList<int>{Qt::Key_Space, Qt::Key_Space} << 3 << false;
        QTest::newRow("right arrow") << QList<int>{Qt::Key_Right} << 2 << false;
        QTest::newRow("return") << QList<int>{Qt::Key_Return} << 1 << true;
        QTest::newRow("tab again, then return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 2 << false;
    }

    void colourPageKeysWithSaltaFocused()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, colour);
        QFETCH(bool, skips);
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QVERIFY(QTest::qWaitForWindowActive(&view));
        BenchButton *start = button(view.introPage(), QStringLiteral("Inizia"));
        start->setFocus();
        QTest::keyClick(view.windowHandle(), Qt::Key_Space);
        QCOMPARE(view.currentPage(), view.colorPage());
        QTest::keyClick(view.windowHandle(), Qt::Key_Space);
        QCOMPARE(view.sequence(), (ColorSequence{6, 1, false}));

        SkipButton *skip = view.colorPage()->skipButton();
        const QImage unfocused = skip->grab().toImage();
        QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        QVERIFY(skip->hasFocus());
        QVERIFY(skip->grab().toImage() != unfocused);
        QSignalSpy skipped(skip, &QAbstractButton::clicked);
        for (const int key : keys)
            QTest::keyClick(view.windowHandle(), Qt::Key(key)); // as the window system delivers it
        QCOMPARE(skipped.size(), skips ? 1 : 0);
        QCOMPARE(view.sequence(), (ColorSequence{6, colour, false}));
        if (!skips) // the colour has the keys again, and no ring is left on "Salta"
            QCOMPARE(view.focusWidget(), view.colorPage());
    }

    void otherKeysPassThrough()
    {
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QTest::mouseClick(button(view.introPage(), QStringLiteral("Inizia")), Qt::LeftButton);
        KeyProbe probe;
        view.colorPage()->installEventFilter(&probe);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(view.colorPage(), key);
        QCOMPARE(probe.keys, (QList<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape, Qt::Key_Enter}));
        QCOMPARE(view.sequence(), (ColorSequence{6, 1, false}));
    }

    void answers_data()
    {
        QTest::addColumn<int>("reviews"); // "Rivedi i colori" before answering
        QTest::addColumn<bool>("defects");
        QTest::newRow("defects seen") << 0 << true;
        QTest::newRow("no defect") << 0 << false;
        QTest::newRow("defects seen on the second pass") << 1 << true;
        QTest::newRow("no defect on the third pass") << 2 << false;
    }

    void answers()
    {
        QFETCH(int, reviews);
        QFETCH(bool, defects);
        ColorsScreen screen;
        LCDColorsView &view = screen.view;
        QTest::mouseClick(button(view.introPage(), QStringLiteral("Inizia")), Qt::LeftButton);
        for (int pass = 0; pass <= reviews; ++pass) {
            QCOMPARE(view.sequence(), (ColorSequence{6, 0, false}));
            QCOMPARE(screen.shownColor().rgb(), QColor(Qt::black).rgb());
            QVERIFY(view.colorPage()->overlay()->text().startsWith(QStringLiteral("Colore 1 di 6")));
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(&view, Qt::Key_Right);
            QCOMPARE(view.currentPage(), view.questionPage());
            if (pass < reviews)
                QTest::mouseClick(button(view.questionPage(), QStringLiteral("Rivedi i colori")), Qt::LeftButton);
        }
        QTest::mouseClick(button(view.questionPage(), defects ? QStringLiteral("Sì, ho visto difetti")
                                                             : QStringLiteral("No, schermo senza difetti")),
                          Qt::LeftButton);
        QCOMPARE(screen.outcomes, QList<MacTestOutcome>{colorsOutcome(defects)});
    }

    // The colours' key watch goes with the screen: a key afterwards reaches
    // its window unchanged.
    void keyWatchEndsWithTheScreen()
    {
        QWidget other;
        other.show();
        KeyProbe probe;
        other.installEventFilter(&probe);
        {
            ColorsScreen screen;
            QTest::mouseClick(button(screen.view.introPage(), QStringLiteral("Inizia")), Qt::LeftButton);
            QTest::keyClick(&other, Qt::Key_Space); // taken by the colours on screen
            QCOMPARE(screen.view.sequence().index, 1);
            screen.view.hide();
            QTest::keyClick(&other, Qt::Key_Space);
            QCOMPARE(screen.view.sequence().index, 1);
            screen.view.show();
            QTest::keyClick(&other, Qt::Key_Down);
            QCOMPARE(screen.view.sequence().index, 2);
        }
        QTest::keyClick(&other, Qt::Key_Space);
        QCOMPARE(probe.keys, (QList<int>{Qt::Key_Space, Qt::Key_Space}));
    }

    void backlightAnswers_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("changes and is uniform") << true;
        QTest::newRow("does not change") << false;
    }

    void backlightAnswers()
    {
        QFETCH(bool, ok);
        QList<MacTestOutcome> outcomes;
        BacklightView view(GuidedContext{QStringLiteral("backlight"),
                                         [&outcomes](const MacTestOutcome &outcome) { outcomes << outcome; }});
        view.resize(1000, 640);
        view.show();
        QCOMPARE(view.grab().toImage().pixelColor(5, 300), QColor(Qt::white));
        QVERIFY(!view.skipButton()->onDark());
        if (ok)
            saveScreenshot(&view, QStringLiteral("backlight"));
        QTest::mouseClick(ok ? view.yesButton() : view.noButton(), Qt::LeftButton);
        QCOMPARE(outcomes, QList<MacTestOutcome>{backlightOutcome(ok)});
    }
};

QTEST_MAIN(DisplayTestsTest)
#include "test_display_tests.moc"

#pragma once

#include "media/display_tests.h"
#include "runtime/guided_stage.h"

#include <QList>
#include <QWidget>

class GuidedFrame;
class KeyCatcher;
class QLabel;
class QStackedLayout;
class SkipButton;

// One colour filling the screen, with a line of help at the bottom and the
// skip button in the top-right corner, each on a capsule of its own that
// stays legible on any colour (light on dark colours). A click anywhere (the
// help line lets clicks through) asks for the next colour. Tab moves the
// focus between the colour and "Salta" only.
class ColorPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPage(QWidget *parent = nullptr);

    // Shows `color` as number `position` (from 1) of `count`.
    void showColor(const DisplayTests::ScreenColor &color, int position, int count);

    QColor fill() const { return m_fill; }
    QLabel *overlay() const { return m_overlay; }
    SkipButton *skipButton() const { return m_skip; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();

    QColor m_fill;
    bool m_light = true;
    QLabel *m_overlay;
    SkipButton *m_skip = nullptr;
};

// The screen-colour test: an introduction (the space bar or return starts
// the colours, as "Inizia" does), the six colours one after the other (a
// click, the space bar, return, right or down arrow moves on), then the
// question whether the person saw defects, with the choice to see the colours
// again. On the introduction and the question the space bar and return press
// a button that has the keyboard focus instead; on a colour the space bar
// always moves on, as the page says, and return presses a focused "Salta".
// It finishes its context once, with the answer.
class LCDColorsView final : public QWidget
{
    Q_OBJECT

public:
    // Space bar, return, right arrow, down arrow.
    static const QList<int> &advanceKeys();

    LCDColorsView(GuidedContext context, bool started = false, ColorSequence sequence = {},
                  QWidget *parent = nullptr);

    bool started() const { return m_started; }
    const ColorSequence &sequence() const { return m_sequence; }

    GuidedFrame *introPage() const { return m_intro; }
    ColorPage *colorPage() const { return m_colors; }
    GuidedFrame *questionPage() const { return m_question; }
    // The page on screen.
    QWidget *currentPage() const;
    // The colours' key handler, watching the application while they are shown.
    KeyCatcher *keyCatcher() const { return m_keys; }
    // The introduction's key handler, watching the application while it is shown.
    KeyCatcher *introKeyCatcher() const { return m_introKeys; }

private:
    void advance();
    void showPage();

    GuidedContext m_context;
    bool m_started;
    ColorSequence m_sequence;
    QStackedLayout *m_pages;
    GuidedFrame *m_intro;
    ColorPage *m_colors;
    GuidedFrame *m_question;
    KeyCatcher *m_keys;
    KeyCatcher *m_introKeys;
};

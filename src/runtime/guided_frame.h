#pragma once

#include "ui/bench_background.h"

#include <QList>
#include <QString>

#include <optional>

class GuidedStage;
class QLabel;
class SkipButton;

// The common shape of every screen on the guided stage: the grid background,
// the product wordmark, a large title, an optional instruction, the screen's
// own content in the middle, a row of buttons at the bottom and, when the
// screen allows it, the "Salta" button in the top-right corner. Title and
// instruction are shown verbatim: callers pass them already localised.
class GuidedFrame : public BenchBackground
{
    Q_OBJECT

public:
    static constexpr int maximumTextWidth = 720;

    // `content` may be null (an empty middle); it fills the middle in the
    // directions its size policy lets it expand and is centred otherwise.
    // `actions` are laid out side by side. `stage` is where the skip button
    // skips (the shared stage when null).
    GuidedFrame(const QString &title, const std::optional<QString> &instruction, bool showsSkip, QWidget *content,
                const QList<QWidget *> &actions, QWidget *parent = nullptr, GuidedStage *stage = nullptr);

    QLabel *wordmark() const { return m_wordmark; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *instructionLabel() const { return m_instruction; } // null without instruction
    SkipButton *skipButton() const { return m_skip; }          // null when not shown

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSkipButton();

    QLabel *m_wordmark;
    QLabel *m_title;
    QLabel *m_instruction = nullptr;
    SkipButton *m_skip = nullptr;
};

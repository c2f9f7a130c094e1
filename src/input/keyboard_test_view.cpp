#include "input/keyboard_test_view.h"

#include "core/localization.h"
#include "input/keyboard_drawing.h"
#include "input/keyboard_model.h"
#include "runtime/guided_controls.h"
#include "system/hardware_probes.h"
#include "system/mac_model_traits.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *textLabel(const QFont &font, const QColor &colour)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Ends the test once the registry has said whether an external keyboard is
// connected. Needs nothing of the screen, which may be gone by then.
QCoro::Task<> finishWithOutcome(GuidedContext context, KeyboardProgress progress, KeyboardLayoutKind layout,
                                bool declared, CommandRunner runner)
{
    const ExternalInputs inputs = co_await externalInputs(std::move(runner));
    context.finish(keyboardOutcome(progress.required, progress.pressed, layout, declared, inputs.keyboard));
}

} // namespace

// The screen's own widgets, made before the frame that holds them.
struct KeyboardTestView::Parts {
    QWidget *content;
    KeyboardDrawing *drawing;
    QLabel *missing;
    BenchButton *declare;

    static Parts make(const KeyboardModel &model, const CommandRunner &runner)
    {
        Parts parts{new QWidget, new KeyboardDrawing(model.rows(), model.labels()),
                    textLabel(splineSansMonoFont(15, 600), benchAccent()),
                    new BenchButton(localized("Alcuni tasti non funzionano"), {false})};
        QLabel *note = textLabel(archivoFont(13, 400, 100), benchInkMuted());
        note->setText(
            localized("I tasti tratteggiati sono facoltativi: alcuni li usa il sistema e non arrivano a Velmyr."));
        // The middle column: the external-keyboard notice, the keyboard, what
        // is missing and a note on the dashed keys.
        auto *column = new QVBoxLayout(parts.content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(18);
        column->addWidget(new ExternalInputWarning(true, false, nullptr, runner), 0, Qt::AlignHCenter);
        column->addWidget(parts.drawing, 1, Qt::AlignHCenter);
        column->addWidget(parts.missing);
        column->addWidget(note);
        return parts;
    }
};

KeyboardTestView::KeyboardTestView(GuidedContext context, KeyboardModel *model, QWidget *parent,
                                   CommandRunner runner)
    : KeyboardTestView(std::move(context), model, parent, runner, Parts::make(*model, runner))
{
}

KeyboardTestView::KeyboardTestView(GuidedContext context, KeyboardModel *model, QWidget *parent,
                                   CommandRunner runner, const Parts &parts)
    : GuidedFrame(localized("Tastiera"),
                  // A Touch Bar stands where the function keys would be: none is drawn, none is asked for.
                  model->touchBar() ? localized("Premi ogni tasto una volta: diventa verde quando il Mac lo sente.")
                                    : localized("Premi ogni tasto una volta: diventa verde quando il Mac lo sente. "
                                                "Per i tasti da F1 a F12 tieni premuto fn."),
                  true, parts.content, {parts.declare}, parent),
      m_context(std::move(context)), m_model(model), m_runner(std::move(runner)), m_drawing(parts.drawing),
      m_missing(parts.missing), m_declare(parts.declare)
{
    m_model->setParent(this);
    connect(m_model, &KeyboardModel::progressChanged, this, &KeyboardTestView::showProgress);
    connect(m_declare, &QAbstractButton::clicked, this, [this] { finish(true); });
    showProgress();
}

KeyboardModel *KeyboardTestView::makeModel()
{
    const std::optional<MacModelTraits> traits = MacModelTraits::lookup(sysctlString(QStringLiteral("hw.model")));
    return new KeyboardModel(traits && traits->touchBar);
}

QWidget *KeyboardTestView::make(const GuidedContext &context)
{
    return new KeyboardTestView(context, makeModel());
}

void KeyboardTestView::showProgress()
{
    m_drawing->setPressed(m_model->progress().pressed);
    const auto missing = std::int64_t(m_model->progress().missing().size());
    m_missing->setText(localizedPlural("Mancano %lld tasti", missing, {missing}));
}

void KeyboardTestView::showEvent(QShowEvent *event)
{
    GuidedFrame::showEvent(event);
    if (m_finishing)
        return;
    m_model->onComplete = [this] { finish(false); };
    m_model->start();
}

void KeyboardTestView::hideEvent(QHideEvent *event)
{
    GuidedFrame::hideEvent(event);
    m_model->stop();
}

void KeyboardTestView::finish(bool declared)
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_model->stop();
    m_declare->setEnabled(false);
    finishWithOutcome(m_context, m_model->progress(), m_model->layout(), declared, m_runner);
}

#include "input/keyboard_backlight_view.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "ui/bench_button.h"
#include "ui/plain_label.h"
#include "ui/theme.h"

#include <QLabel>

namespace {

QLabel *questionLabel()
{
    QLabel *label = plainLabel(localized("I tasti si illuminano in modo uniforme e la luce cambia?"),
                               archivoFont(20, 700), benchInk(), true);
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumWidth(GuidedFrame::maximumTextWidth);
    return label;
}

BenchButton *answerButton(const QString &title, bool filled, const QString &name)
{
    auto *button = new BenchButton(title, BenchButtonStyle{filled});
    button->setObjectName(name);
    return button;
}

} // namespace

KeyboardBacklightView::KeyboardBacklightView(GuidedContext context, QWidget *parent)
    : GuidedFrame(localized("Retroilluminazione della tastiera"),
                  localized("Se puoi abbassa la luce della stanza, poi cambia la luce della tastiera con i suoi "
                            "tasti o dal Centro di Controllo."),
                  true, questionLabel(),
                  {answerButton(localized("No, non si illuminano bene"), false, QStringLiteral("noButton")),
                   answerButton(localized("Sì, si illuminano"), true, QStringLiteral("yesButton"))},
                  parent),
      m_context(std::move(context))
{
    setObjectName(QStringLiteral("keyboardBacklightView"));
    connect(findChild<BenchButton *>(QStringLiteral("noButton")), &QAbstractButton::clicked, this,
            &KeyboardBacklightView::finishFailed);
    connect(findChild<BenchButton *>(QStringLiteral("yesButton")), &QAbstractButton::clicked, this,
            &KeyboardBacklightView::finishPassed);
}

MacTestOutcome KeyboardBacklightView::failedOutcome()
{
    return {TestStatus::Fail, localized("Retroilluminazione che non si accende"),
            {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
}

MacTestOutcome KeyboardBacklightView::passedOutcome()
{
    return {TestStatus::Pass, localized("Retroilluminazione regolare"),
            {{"esito", "*.superato"},
             {"metodo", CheckCatalogue::methodLabel(QStringLiteral("mac_keyboard_backlight"))}}};
}

void KeyboardBacklightView::finishFailed()
{
    m_context.finish(failedOutcome());
}

void KeyboardBacklightView::finishPassed()
{
    m_context.finish(passedOutcome());
}

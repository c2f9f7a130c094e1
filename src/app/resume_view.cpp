#include "app/resume_view.h"

#include "app/app_model.h"
#include "app/session_widgets.h"
#include "core/localization.h"
#include "ui/bench_button.h"
#include "ui/bench_card.h"
#include "ui/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

ResumeView::ResumeView(AppModel &model, const QString &store, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *frame = new SessionFrame;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    BenchCard *card = frame->card();

    m_title = plainLabel(localizedFormat("Diagnosi in corso con %@", {store}), archivoFont(24, 700), benchInk(), true);
    m_title->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_title);
    QLabel *text = plainLabel(localized("Puoi riprendere la diagnosi da dove era rimasta, oppure interromperla e "
                                        "ricominciare con un nuovo codice dal banco."),
                              archivoFont(15, 400), benchInkMuted(), true);
    text->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(text);

    m_resume = new BenchButton(localized("Riprendi"), BenchButtonStyle{.filled = true});
    m_resume->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_resume);
    connect(m_resume, &QAbstractButton::clicked, &m_model, &AppModel::resumeSaved);

    m_new = new BenchButton(localized("Nuova diagnosi"), BenchButtonStyle{.filled = false});
    m_new->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_new);
    connect(m_new, &QAbstractButton::clicked, this, [this] {
        if (!m_confirmation)
            m_confirmation = openStopConfirmation(this, [model = &m_model] { model->discardSaved(); });
    });
    // Return reaches the screen from its controls; Tab stops only at the controls.
    setFocusPolicy(Qt::ClickFocus);
}

void ResumeView::keyPressEvent(QKeyEvent *event)
{
    // "Riprendi" is the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_model.resumeSaved();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "app/code_view.h"

#include "app/app_model.h"
#include "app/session_widgets.h"
#include "bench/claim_client.h"
#include "core/localization.h"
#include "ui/bench_button.h"
#include "ui/bench_card.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Six numeric characters: the sanitiser keeps the code as it is and has no room
// for one more digit.
bool isCompleteCode(const QString &code)
{
    return sanitizeShopCode(code) == code && sanitizeShopCode(code + QLatin1Char('0')) == code;
}

} // namespace

CodeView::CodeView(AppModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_frame(new SessionFrame(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    BenchCard *card = m_frame->card();

    m_title = plainLabel({}, archivoFont(24, 700), benchInk(), true);
    m_title->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_title);
    m_hint = plainLabel({}, archivoFont(15, 400), benchInkMuted(), true);
    m_hint->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_hint);

    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("codeField"));
    m_field->setFrame(false);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(splineSansMonoFont(40, 600));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1.5px solid %3;"
                                          " border-radius: 12px; padding: 14px 0px; }")
                               .arg(benchInk().name(), benchPaper().name(), benchLine().name()));
    m_field->setFixedWidth(SessionFrame::contentWidth);
    setFocusRingRadius(m_field, 12);
    card->addWidget(m_field);
    connect(m_field, &QLineEdit::textEdited, this, &CodeView::edited);
    // Return in the field reaches keyPressEvent below (the field passes it on):
    // one claim per key, with no second one from the field's returnPressed.

    m_messageBox = new RoundedBox(benchDangerWash(), 10, 12, 8);
    m_messageBox->setFixedWidth(SessionFrame::contentWidth);
    m_message = plainLabel({}, archivoFont(14, 500), benchDanger(), true);
    m_messageBox->column()->addWidget(m_message);
    card->addWidget(m_messageBox);

    m_download = linkButton(QString(), benchAccent(), Qt::AlignLeft);
    card->addWidget(m_download);
    connect(m_download, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(downloadPageURL()); });

    m_button = new BenchButton(QString(), BenchButtonStyle{.filled = true});
    m_button->setFixedWidth(SessionFrame::contentWidth);
    card->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, &m_model, &AppModel::submitCode);
    // The claiming label's spinner sits left of the centred text, in the label's colour.
    m_busy = new BusyIndicator(benchOnInk(), 16, m_button);

    connect(&m_model, &AppModel::screenChanged, this, &CodeView::refresh);
    connect(&m_model, &AppModel::codeChanged, this, &CodeView::refresh);
    connect(&m_model, &AppModel::messageChanged, this, &CodeView::refresh);
    connect(&m_model, &AppModel::showDownloadLinkChanged, this, &CodeView::refresh);
    refresh();
}

QWidget *CodeView::messageBox() const
{
    return m_messageBox;
}

void CodeView::edited(const QString &text)
{
    const QString code = sanitizeShopCode(text);
    if (code != text) {
        const int cursor = m_field->cursorPosition() - (text.size() - code.size());
        m_field->setText(code);
        m_field->setCursorPosition(std::clamp(cursor, 0, int(code.size())));
    }
    m_model.setCode(code);
}

void CodeView::refresh()
{
    const bool claiming = m_model.screen().kind == AppScreen::Kind::Claiming;
    m_title->setText(localized("Inserisci il codice del negozio"));
    m_hint->setText(localized("Il codice di 6 cifre lo trovi sul banco del negozio, in «Diagnostica un Mac»."));
    m_field->setAccessibleName(m_title->text());
    if (m_field->text() != m_model.code())
        m_field->setText(m_model.code());
    // The button first: the field disabled with the focus hands it to no control.
    m_button->setText(claiming ? localized("Collegamento in corso…") : localized("Collega"));
    m_button->setEnabled(!claiming && isCompleteCode(m_model.code()));
    m_field->setEnabled(!claiming);
    // The disabled field lost the focus during the claim; it takes it back, so that
    // typing corrects the code at once.
    if (std::exchange(m_claiming, claiming) && !claiming && isVisible())
        m_field->setFocus();

    const std::optional<QString> &message = m_model.message();
    m_messageBox->setVisible(message.has_value());
    // A diagnosis that ended well is told in the success colours, not as an error.
    const bool done = m_model.messageTone() == AppModel::MessageTone::Done;
    m_messageBox->setFill(done ? benchSuccessWash() : benchDangerWash());
    QPalette messagePalette = m_message->palette();
    messagePalette.setColor(QPalette::WindowText, done ? benchSuccess() : benchDanger());
    m_message->setPalette(messagePalette);
    m_message->setText(message.value_or(QString()));
    m_download->setText(localized("Scarica l'ultima versione"));
    m_download->setVisible(message.has_value() && m_model.showDownloadLink() && downloadPageURL().isValid());

    if (claiming) {
        const int textWidth = QFontMetrics(archivoFont(18, 700)).horizontalAdvance(m_button->text());
        const int left = (m_button->width() - textWidth) / 2 - 10 - m_busy->width();
        m_busy->move(std::max(0, left), (m_button->height() - int(BenchButtonStyle::shadowOffset) - m_busy->height()) / 2);
    }
    m_busy->setVisible(claiming);
}

void CodeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_field->setFocus();
    refresh();
}

void CodeView::keyPressEvent(QKeyEvent *event)
{
    // "Collega" is the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_model.submitCode();
        return;
    }
    QWidget::keyPressEvent(event);
}

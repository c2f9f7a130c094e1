#include "media/lcd_colors_view.h"

#include "core/localization.h"
#include "media/key_catcher.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_frame.h"
#include "ui/bench_button.h"
#include "ui/fills_screen.h"
#include "ui/theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>

namespace {

constexpr int skipMargin = 20;
constexpr int overlayBottomMargin = 14;
constexpr int overlayPaddingX = 14;
constexpr int overlayPaddingY = 6;
constexpr double overlayBorder = 1.2;

BenchButton *actionButton(const QString &title, bool filled, QWidget *receiver, std::function<void()> action)
{
    auto *button = new BenchButton(title, BenchButtonStyle{filled});
    QObject::connect(button, &QAbstractButton::clicked, receiver, std::move(action));
    return button;
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

// Whether the keyboard focus of `page`'s window is on a button other than
// `except`: the space bar, Return and Enter then press that button.
bool focusOnAnotherButton(const QWidget *page, const QAbstractButton *except)
{
    const QWidget *focused = page->window()->focusWidget();
    return focused && focused != except && page->isAncestorOf(focused) && qobject_cast<const QAbstractButton *>(focused);
}

bool pressesFocusedButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// --- ColorPage ---

ColorPage::ColorPage(QWidget *parent) : QWidget(parent), m_overlay(new QLabel(this))
{
    setObjectName(QStringLiteral("colorPage"));
    markFillsScreen(this);
    m_overlay->setObjectName(QStringLiteral("colorOverlay"));
    m_overlay->setTextFormat(Qt::PlainText);
    m_overlay->setAlignment(Qt::AlignCenter);
    m_overlay->setFont(splineSansMonoFont(12, 400));
    m_overlay->setContentsMargins(overlayPaddingX, overlayPaddingY, overlayPaddingX, overlayPaddingY);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach the colour
    // The page takes the keys; a control has the focus only when Tab gives it.
    setFocusPolicy(Qt::ClickFocus);
}

void ColorPage::showColor(const DisplayTests::ScreenColor &color, int position, int count)
{
    // The display's own components, no colour management in between.
    m_fill = QColor::fromRgbF(float(color.red), float(color.green), float(color.blue));
    const bool light = color.isLight();

    m_overlay->setText(localizedFormat("Colore %lld di %lld", {std::int64_t(position), std::int64_t(count)})
                       + QStringLiteral(" · ") + localized("Clic o spazio: colore successivo"));
    // On a capsule of its own, as the skip button, legible on every colour.
    QPalette palette = m_overlay->palette();
    palette.setColor(QPalette::WindowText, light ? benchInk() : QColor(Qt::white));
    m_overlay->setPalette(palette);
    m_light = light;

    if (!m_skip || m_skip->onDark() == light) {
        delete m_skip;
        m_skip = new SkipButton(!light, nullptr, this);
        m_skip->resize(m_skip->sizeHint());
        m_skip->show();
    }
    place();
    update();
}

void ColorPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    if (m_overlay->text().isEmpty())
        return;
    // The help line's own background: the skip button's capsule for this colour.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(m_overlay->geometry()).adjusted(overlayBorder / 2, overlayBorder / 2,
                                                               -overlayBorder / 2, -overlayBorder / 2);
    painter.fillPath(capsule(face), m_light ? benchSurface() : QColor(0, 0, 0, 140)); // black at 0.55
    painter.strokePath(capsule(face),
                       QPen(m_light ? benchInk() : QColor(255, 255, 255, 153), overlayBorder)); // white at 0.6
}

void ColorPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

bool ColorPage::focusNextPrevChild(bool next)
{
    // Tab goes from the colour to "Salta" and back: the focus never leaves
    // the page, and the colour itself shows no ring.
    if (!m_skip || !isVisible()) // as the page hides, the focus goes on as usual
        return QWidget::focusNextPrevChild(next);
    if (window()->focusWidget() == m_skip)
        setFocus(Qt::TabFocusReason);
    else
        m_skip->setFocus(Qt::TabFocusReason);
    return true;
}

void ColorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ColorPage::place()
{
    // Centred at the bottom, as wide as its text.
    const QSize overlay = m_overlay->sizeHint().boundedTo(size());
    m_overlay->setGeometry((width() - overlay.width()) / 2, height() - overlayBottomMargin - overlay.height(),
                           overlay.width(), overlay.height());
    if (m_skip) {
        m_skip->move(width() - skipMargin - m_skip->width(), skipMargin);
        m_skip->raise();
    }
}

// --- LCDColorsView ---

const QList<int> &LCDColorsView::advanceKeys()
{
    static const QList<int> keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down};
    return keys;
}

LCDColorsView::LCDColorsView(GuidedContext context, bool started, ColorSequence sequence, QWidget *parent)
    : QWidget(parent), m_context(std::move(context)), m_started(started), m_sequence(sequence),
      m_pages(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("lcdColorsView"));
    m_pages->setContentsMargins(0, 0, 0, 0);

    const QString title = localized("Colori dello schermo");
    BenchButton *start = actionButton(localized("Inizia"), true, this, [this] {
        m_started = true;
        showPage();
    });
    m_intro = new GuidedFrame(
        title,
        localized("Guarda tutto lo schermo: cerca pixel spenti o sempre accesi, macchie, righe o zone di colore "
                  "diverso. Fai clic o premi la barra spaziatrice per passare al colore successivo."),
        true, nullptr, {start});
    // The keys the instruction names start the colours too; the space bar and
    // Return press another button ("Salta") when that has the focus.
    m_introKeys = new KeyCatcher(m_intro, [this, start](int key) {
        if ((key != Qt::Key_Space && key != Qt::Key_Return)
            || (pressesFocusedButton(key) && focusOnAnotherButton(m_intro, start)))
            return false;
        start->click();
        return true;
    });

    m_colors = new ColorPage;
    connect(m_colors, &ColorPage::tapped, this, &LCDColorsView::advance);
    // The space bar moves on as the page says, whatever has the focus; Return
    // presses "Salta" when Tab gave it the focus, as on every guided screen.
    m_keys = new KeyCatcher(m_colors, [this](int key) {
        if (!advanceKeys().contains(key)
            || (key != Qt::Key_Space && pressesFocusedButton(key) && focusOnAnotherButton(m_colors, nullptr)))
            return false;
        advance();
        return true;
    });

    m_question = new GuidedFrame(
        title, localized("Hai visto pixel spenti, macchie, righe o zone di colore diverso?"), true, nullptr,
        {actionButton(localized("Rivedi i colori"), false, this,
                      [this] {
                          m_sequence = ColorSequence{m_sequence.count, 0, false};
                          showPage();
                      }),
         actionButton(localized("Sì, ho visto difetti"), false, this,
                      [this] { m_context.finish(lcdColorsOutcome(true)); }),
         actionButton(localized("No, schermo senza difetti"), true, this,
                      [this] { m_context.finish(lcdColorsOutcome(false)); })});

    m_pages->addWidget(m_intro);
    m_pages->addWidget(m_colors);
    m_pages->addWidget(m_question);
    showPage();
}

QWidget *LCDColorsView::currentPage() const
{
    return m_pages->currentWidget();
}

void LCDColorsView::advance()
{
    if (!m_started || m_sequence.finished)
        return; // a click or key that arrives after the colours ended
    m_sequence.advance();
    showPage();
}

void LCDColorsView::showPage()
{
    if (!m_started) {
        m_pages->setCurrentWidget(m_intro);
    } else if (!m_sequence.finished) {
        const auto &colors = DisplayTests::lcdColors();
        const int index = std::clamp(m_sequence.index, 0, int(colors.size()) - 1);
        m_colors->showColor(colors[std::size_t(index)], m_sequence.index + 1, m_sequence.count);
        m_pages->setCurrentWidget(m_colors);
        // The keys belong to the colours, not to a button the focus moved to.
        m_colors->setFocus(Qt::OtherFocusReason);
    } else {
        m_pages->setCurrentWidget(m_question);
        // No answer is chosen for the person: one more space bar after the
        // last colour does nothing; Tab reaches the answers.
        m_question->setFocus(Qt::OtherFocusReason);
    }
}

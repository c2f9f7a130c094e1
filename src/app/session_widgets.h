#pragma once

#include "ui/busy_indicator.h"
#include "ui/plain_label.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class BenchCard;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;
class QVBoxLayout;

// Small pieces shared by the session screens (code, resume, connected).

class QVariantAnimation;

// A flat button that reads as a link: underlined text in `colour`, the pointing
// hand.
QPushButton *linkButton(const QString &text, const QColor &colour, Qt::Alignment alignment);

// A filled circle of `diameter` points. A pulsing dot swells and fades in a
// loop while it is shown, so that work in progress never looks frozen.
class Dot final : public QWidget
{
    Q_OBJECT

public:
    Dot(int diameter, QColor colour, QWidget *parent = nullptr);

    void setPulsing(bool pulsing);
    // Whether it moves now: pulsing and shown.
    bool isMoving() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_colour;
    QVariantAnimation *m_pulse = nullptr;
    double m_phase = 1; // 1 at full size and colour
};

// A rounded box with a fill and an optional border, holding a column.
class RoundedBox final : public QWidget
{
    Q_OBJECT

public:
    RoundedBox(QColor fill, double radius, int padding, int spacing, QWidget *parent = nullptr);

    void setFill(const QColor &fill);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    double m_radius;
    QVBoxLayout *m_column;
};

// The frame of the session screens: the product header, the screen's card (at
// most 460 points wide), an optional item under the card and the privacy and
// version footer, in one column, centred across and held at the top; it scrolls
// when the window is too small for it.
class SessionFrame final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cardWidth = 460;
    static constexpr int contentWidth = cardWidth - 2 * 28; // inside the card's padding

    explicit SessionFrame(QWidget *parent = nullptr);

    BenchCard *card() const { return m_card; }
    // Puts `widget` between the card and the footer.
    void addBelowCard(QWidget *widget);

private:
    BenchCard *m_card;
    QVBoxLayout *m_column;
};

// The stop confirmation of the resume and connected screens: a window-modal
// alert over `screen` whose "Interrompi diagnosi" runs `stop` and whose
// "Annulla" (or Escape) only closes it. The alert is a child of `screen` and
// goes with it.
QMessageBox *openStopConfirmation(QWidget *screen, std::function<void()> stop);

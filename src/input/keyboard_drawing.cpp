#include "input/keyboard_drawing.h"

#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace {

QColor mixed(const QColor &from, const QColor &to, double progress)
{
    const auto channel = [progress](double a, double b) { return a + (b - a) * progress; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())), float(channel(from.alphaF(), to.alphaF())));
}

QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

// --- KeyView ---

QSizeF KeyView::size() const
{
    return {cap.width * unit, (functionRow ? functionRowHeight : 1.0) * unit};
}

void KeyView::paint(QPainter &painter, QPointF origin, double onProgress) const
{
    const QRectF bounds(origin, size());
    const double radius = cornerRatio * unit;
    // The border is drawn inside the key's bounds.
    const QRectF face = bounds.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);

    painter.fillPath(shape, mixed(benchSurface(), benchSuccess(), onProgress));

    const QColor waitingBorder = withOpacity(benchInkMuted(), cap.optional ? 0.45 : 0.7);
    QPen pen(mixed(waitingBorder, benchSuccess(), onProgress), borderWidth, Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (cap.optional && onProgress < 1) {
        // Dash lengths count in pen widths: 4 points on, 3 off.
        pen.setDashPattern({4 / borderWidth, 3 / borderWidth});
    }
    painter.strokePath(shape, pen);

    if (label.isEmpty())
        return;
    painter.setFont(splineSansMonoFont(std::max(minimumTextSize, textRatio * unit), 600));
    painter.setPen(mixed(benchInk(), benchOnInk(), onProgress));
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, label);
}

// --- KeyboardDrawing ---

KeyboardDrawing::KeyboardDrawing(KeyRows rows, std::map<std::uint16_t, QString> labels, QWidget *parent)
    : QWidget(parent), m_rows(std::move(rows)), m_labels(std::move(labels))
{
    setObjectName(QStringLiteral("keyboardDrawing"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMaximumSize(maximumDrawingWidth, maximumDrawingHeight);
}

double KeyboardDrawing::rowWidth(const std::vector<KeyCap> &row)
{
    double width = 0;
    for (const KeyCap &key : row)
        width += key.width;
    if (!row.empty())
        width += spacing * double(row.size() - 1);
    return width;
}

double KeyboardDrawing::widestRow(const KeyRows &rows)
{
    if (rows.empty())
        return 15;
    double widest = 0;
    for (const std::vector<KeyCap> &row : rows)
        widest = std::max(widest, rowWidth(row));
    return widest;
}

double KeyboardDrawing::columnHeight(const KeyRows &rows)
{
    double height = 0;
    for (std::size_t index = 0; index < rows.size(); ++index)
        height += index == 0 ? KeyView::functionRowHeight : 1.0;
    if (!rows.empty())
        height += spacing * double(rows.size() - 1);
    return height;
}

double KeyboardDrawing::unitFor(double offeredWidth, const KeyRows &rows)
{
    const double widest = widestRow(rows);
    if (widest <= 0)
        return maximumUnit;
    return std::min(maximumUnit, std::max(0.0, offeredWidth) / widest);
}

double KeyboardDrawing::unitFor(QSizeF offered, const KeyRows &rows)
{
    const double byWidth = unitFor(offered.width(), rows);
    const double tallest = columnHeight(rows);
    if (tallest <= 0)
        return byWidth;
    return std::min(byWidth, std::max(0.0, offered.height()) / tallest);
}

QString KeyboardDrawing::labelFor(const KeyCap &key) const
{
    if (key.special)
        return key.label;
    const auto found = m_labels.find(key.code);
    return found != m_labels.end() ? found->second : key.label;
}

std::vector<std::vector<QRectF>> KeyboardDrawing::layoutKeys() const
{
    const double u = unit();
    const double gap = spacing * u;
    const double left = (width() - widestRow(m_rows) * u) / 2;
    double top = (height() - columnHeight(m_rows) * u) / 2;

    std::vector<std::vector<QRectF>> places;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const double rowHeight = (index == 0 ? KeyView::functionRowHeight : 1.0) * u;
        std::vector<QRectF> row;
        double x = left;
        for (const KeyCap &key : m_rows[index]) {
            row.emplace_back(x, top, key.width * u, rowHeight);
            x += key.width * u + gap;
        }
        places.push_back(std::move(row));
        top += rowHeight + gap;
    }
    return places;
}

QRectF KeyboardDrawing::keyRect(std::uint16_t code) const
{
    const auto places = layoutKeys();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        for (std::size_t column = 0; column < m_rows[row].size(); ++column) {
            if (m_rows[row][column].code == code)
                return places[row][column];
        }
    }
    return {};
}

void KeyboardDrawing::setPressed(const std::set<std::uint16_t> &pressed)
{
    for (const std::uint16_t code : pressed) {
        if (!m_pressed.contains(code))
            animate(code, true);
    }
    for (const std::uint16_t code : m_pressed) {
        if (!pressed.contains(code))
            animate(code, false);
    }
    m_pressed = pressed;
    update();
}

void KeyboardDrawing::animate(std::uint16_t code, bool on)
{
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(animationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(m_onProgress.value(code, on ? 0.0 : 1.0));
    animation->setEndValue(on ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, code](const QVariant &value) {
        m_onProgress.insert(code, value.toDouble());
        update();
    });
    m_onProgress.insert(code, on ? 0.0 : 1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QSize KeyboardDrawing::sizeHint() const
{
    return {maximumDrawingWidth, maximumDrawingHeight};
}

QSize KeyboardDrawing::minimumSizeHint() const
{
    // Small enough to fit any window; the keys shrink with it.
    return {200, 100};
}

void KeyboardDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = unit();
    const auto places = layoutKeys();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        for (std::size_t column = 0; column < m_rows[row].size(); ++column) {
            const KeyCap &key = m_rows[row][column];
            const bool on = m_pressed.contains(key.code);
            const KeyView view{key, labelFor(key), on, u, row == 0};
            view.paint(painter, places[row][column].topLeft(), m_onProgress.value(key.code, on ? 1.0 : 0.0));
        }
    }
}

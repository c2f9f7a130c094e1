#pragma once

#include "input/keyboard_layout.h"

#include <QHash>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <map>
#include <set>

class QPainter;

// How one key is drawn: a rounded cap, green once the key was received,
// dashed while an optional key waits.
struct KeyView {
    static constexpr double cornerRatio = 0.14;
    static constexpr double functionRowHeight = 0.7; // of a unit
    static constexpr double borderWidth = 1.2;
    static constexpr double minimumTextSize = 10;
    static constexpr double textRatio = 0.26;

    KeyCap cap;
    QString label;
    bool on = false;
    double unit = 64;
    bool functionRow = false;

    QSizeF size() const;
    // Draws the key with its top-left corner at `origin`. `onProgress` runs
    // from 0 (waiting look) to 1 (received look) while the change animates.
    void paint(QPainter &painter, QPointF origin, double onProgress) const;
};

// The keyboard of the test: its rows, left-aligned and spaced 0.12 of a key
// unit, scaled so that the widest row fills the width it is given or the
// column of rows its height, whichever is smaller (a unit of at most 64
// points), centred in at most 980 × 440 points.
class KeyboardDrawing final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumDrawingWidth = 980;
    static constexpr int maximumDrawingHeight = 440;
    static constexpr double maximumUnit = 64;
    static constexpr double spacing = 0.12; // of a unit
    static constexpr int animationMs = 80;  // ease-out

    KeyboardDrawing(KeyRows rows, std::map<std::uint16_t, QString> labels, QWidget *parent = nullptr);

    // Width of a row in key units, gaps included.
    static double rowWidth(const std::vector<KeyCap> &row);
    // The widest row of `rows`; 15 when there is none.
    static double widestRow(const KeyRows &rows);
    // Height of the column of rows in key units, gaps included (the function
    // row is lower than the others).
    static double columnHeight(const KeyRows &rows);
    // The key unit for an offered width alone.
    static double unitFor(double offeredWidth, const KeyRows &rows);
    // The key unit for an offered area: the whole keyboard fits in it.
    static double unitFor(QSizeF offered, const KeyRows &rows);

    double unit() const { return unitFor(QSizeF(size()), m_rows); }
    // The text drawn on a key: the fixed label of a special key, else the
    // layout's character when there is one, else the fixed label.
    QString labelFor(const KeyCap &key) const;
    // Where a key is drawn; empty for a key that is not drawn.
    QRectF keyRect(std::uint16_t code) const;

    const std::set<std::uint16_t> &pressed() const { return m_pressed; }
    void setPressed(const std::set<std::uint16_t> &pressed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Every key's place for the current size, row by row.
    std::vector<std::vector<QRectF>> layoutKeys() const;
    void animate(std::uint16_t code, bool on);

    KeyRows m_rows;
    std::map<std::uint16_t, QString> m_labels;
    std::set<std::uint16_t> m_pressed;
    QHash<std::uint16_t, double> m_onProgress; // keys whose look is changing or on
};

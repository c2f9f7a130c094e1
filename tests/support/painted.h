#pragma once

#include <QColor>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

// Whether some pixel of `image` has (about) the colour.
inline bool containsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= 3 && std::abs(pixel.green() - colour.green()) <= 3
                && std::abs(pixel.blue() - colour.blue()) <= 3)
                return true;
        }
    }
    return false;
}

// What the window shows of `control`, as painted last (not drawn anew, as
// grab() would).
inline QImage shownInWindow(const QWidget *control)
{
    const QWidget *window = control->window();
    const QImage picture = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = picture.devicePixelRatio();
    return picture.copy(QRect(control->mapTo(window, QPoint(0, 0)) * ratio, control->size() * ratio));
}

#pragma once

// What the picture drawing code shares: a canvas at a device pixel ratio.

#include <QImage>
#include <QSize>
#include <QtMath>

namespace orbolith {

// A blank image of the given logical size at the given ratio; QPainter on it draws in logical
// coordinates. The physical size is rounded up so the picture always covers its area.
inline QImage makeCanvas(QSize logical, qreal dpr, QImage::Format format = QImage::Format_RGB32) {
    QImage image(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr), format);
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace orbolith

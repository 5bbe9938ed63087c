#include "platform/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace orbolith {

namespace {

const QColor Silver(192, 192, 192);
const QColor Highlight(255, 255, 255);
const QColor Shadow(128, 128, 128);

// Draws one bevel ring of the given width just inside rect and returns the rect inside it.
QRect drawBevel(QPainter& painter, const QRect& rect, Bevel bevel, int width) {
    if (bevel == Bevel::None) {
        return rect;
    }
    const QColor topLeft = bevel == Bevel::Raised ? Highlight : Shadow;
    const QColor bottomRight = bevel == Bevel::Raised ? Shadow : Highlight;
    QRect ring = rect;
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(ring.topLeft(), ring.topRight());
        painter.drawLine(ring.topLeft(), ring.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(ring.bottomLeft(), ring.bottomRight());
        painter.drawLine(ring.topRight(), ring.bottomRight());
        ring.adjust(1, 1, -1, -1);
    }
    return ring;
}

} // namespace

Panel::Panel(QWidget* parent, const QString& name, const QRect& geometry, BevelStyle bevel)
    : QWidget(parent), bevelStyle(bevel), face(Silver) {
    setObjectName(name);
    setGeometry(geometry);
}

void Panel::setFaceColour(const QColor& colour) {
    face = colour;
    update();
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), face);
    const QRect inside = drawBevel(painter, rect(), bevelStyle.outer, bevelStyle.width);
    drawBevel(painter, inside, bevelStyle.inner, bevelStyle.width);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes the matching release come back to this panel.
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT released(event->button());
}

ImageView::ImageView(QWidget* parent, const QString& name, const QRect& geometry)
    : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void ImageView::setPicture(const QPixmap& picture) {
    image = picture;
    resize(picture.deviceIndependentSize().toSize());
    update();
}

void ImageView::setStretchedPicture(const QPixmap& picture) {
    image = picture;
    update();
}

void ImageView::clearPicture() {
    image = QPixmap();
    update();
}

void ImageView::setStretch(bool stretched) {
    stretch = stretched;
    update();
}

void ImageView::paintEvent(QPaintEvent* /*event*/) {
    if (image.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    if (stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), image);
    } else {
        painter.drawPixmap(0, 0, image);
    }
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        leftPressed = true;
    }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton && leftPressed) {
        leftPressed = false;
        if (rect().contains(event->position().toPoint())) {
            Q_EMIT clicked();
        }
    }
    Q_EMIT released(button);
}

} // namespace orbolith

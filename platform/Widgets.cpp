#include "platform/Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string_view>

namespace orbolith {

namespace {

const QColor Silver(192, 192, 192);
const QColor Highlight(255, 255, 255);
const QColor Shadow(128, 128, 128);

// Draws one bevel ring of the given width just inside rect and returns the rect inside it.
QRect drawBevel(QPainter& painter, const QRect& rect, Bevel bevel, int width, const QColor& lit,
                const QColor& shaded) {
    if (bevel == Bevel::None) {
        return rect;
    }
    const QColor& topLeft = bevel == Bevel::Raised ? lit : shaded;
    const QColor& bottomRight = bevel == Bevel::Raised ? shaded : lit;
    // At a ratio of 1 a one-pixel line is exactly a row or column of pixels, and filling it is
    // far cheaper than stroking it. At other ratios the pen decides which device pixels a line
    // covers, so it is drawn as a line.
    const bool pixelExact = painter.device()->devicePixelRatioF() == 1.0;
    const auto drawEdge = [&](QPoint from, QPoint to, const QColor& colour) {
        if (pixelExact) {
            painter.fillRect(QRect(from, to), colour);
        } else {
            painter.setPen(colour);
            painter.drawLine(from, to);
        }
    };
    QRect ring = rect;
    for (int i = 0; i < width; ++i) {
        drawEdge(ring.topLeft(), ring.topRight(), topLeft);
        drawEdge(ring.topLeft(), ring.bottomLeft(), topLeft);
        drawEdge(ring.bottomLeft(), ring.bottomRight(), bottomRight);
        drawEdge(ring.topRight(), ring.bottomRight(), bottomRight);
        ring.adjust(1, 1, -1, -1);
    }
    return ring;
}

// The pixmap-cache key of a panel's look: its numbers in decimal. Panels are drawn often enough
// at start-up that a formatted string would cost more than the drawing it saves.
QString lookKey(std::initializer_list<int> numbers) {
    std::array<char, 128> text{};
    const std::string_view prefix = "orbolith/panel";
    char* end = std::copy(prefix.begin(), prefix.end(), text.data());
    for (const int number : numbers) {
        *end++ = '/';
        end = std::to_chars(end, text.data() + text.size(), number).ptr;
    }
    return QString::fromLatin1(text.data(), end - text.data());
}

} // namespace

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

Panel::Panel(QWidget* parent, const QString& name, const QRect& geometry, BevelStyle bevel)
    : QWidget(parent), bevelStyle(bevel), face(Silver), litEdge(Highlight), shadedEdge(Shadow) {
    setObjectName(name);
    setGeometry(geometry);
}

void Panel::setFaceColour(const QColor& colour) {
    face = colour;
    look = QPixmap();
    update();
}

void Panel::setBevelWidth(int width) {
    if (width == bevelStyle.width) {
        return;
    }
    bevelStyle.width = width;
    look = QPixmap();
    update();
}

void Panel::setBevelColours(const QColor& lit, const QColor& shaded) {
    if (lit == litEdge && shaded == shadedEdge) {
        return;
    }
    litEdge = lit;
    shadedEdge = shaded;
    look = QPixmap();
    update();
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Large panels are one of a kind: drawing them costs less than keeping their picture.
    if (width() * height() > SharedLookArea) {
        paintLook(painter);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (look.isNull() || look.deviceIndependentSize() != QSizeF(size()) ||
        look.devicePixelRatio() != dpr) {
        look = drawLook(dpr);
    }
    painter.drawPixmap(0, 0, look);
}

void Panel::paintLook(QPainter& painter) const {
    painter.fillRect(rect(), face);
    const QRect inside =
        drawBevel(painter, rect(), bevelStyle.outer, bevelStyle.width, litEdge, shadedEdge);
    drawBevel(painter, inside, bevelStyle.inner, bevelStyle.width, litEdge, shadedEdge);
}

// A window holds many small panels of few kinds (the 64 board cells are all alike): each kind is
// drawn once into a picture that all panels of that kind share.
QPixmap Panel::drawLook(qreal dpr) const {
    const QString key = lookKey(
        {width(), height(), qRound(dpr * 1000), static_cast<int>(bevelStyle.outer),
         static_cast<int>(bevelStyle.inner), bevelStyle.width, static_cast<int>(face.rgba()),
         static_cast<int>(litEdge.rgba()), static_cast<int>(shadedEdge.rgba())});
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    picture = QPixmap(size() * dpr);
    picture.setDevicePixelRatio(dpr);
    QPainter painter(&picture);
    paintLook(painter);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

void Panel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes the matching release come back to this panel.
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT released(event->button());
}

void Panel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Q_EMIT entered();
}

void Panel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Q_EMIT left();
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

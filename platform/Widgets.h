#pragma once

// The few classic controls the windows are built from: bevelled panels and image views.
// Both report mouse releases, so a window can route them to its handlers.

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace orbolith {

enum class Bevel { None, Raised, Lowered };

// Sets the colour a label or other control draws its text in.
void setTextColour(QWidget* widget, const QColor& colour);

struct BevelStyle {
    Bevel outer = Bevel::None;
    Bevel inner = Bevel::None;
    int width = 1;
};

// A flat rectangle in its face colour framed by up to two bevels. Shows no text.
class Panel : public QWidget {
    Q_OBJECT

public:
    Panel(QWidget* parent, const QString& name, const QRect& geometry, BevelStyle bevel);

    [[nodiscard]] BevelStyle bevel() const { return bevelStyle; }
    void setFaceColour(const QColor& colour);
    // The width of each bevel ring, in pixels (the zoomed window's panels have wider bevels).
    void setBevelWidth(int width);
    // The colours of the bevels' lit and shaded edges (white and grey unless set).
    void setBevelColours(const QColor& lit, const QColor& shaded);

Q_SIGNALS:
    void released(Qt::MouseButton button);
    // The pointer came over the panel (or straight onto one of its children), and left it.
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Panels up to this many logical pixels share one drawn picture per look.
    static constexpr int SharedLookArea = 64 * 64;

    void paintLook(QPainter& painter) const;
    [[nodiscard]] QPixmap drawLook(qreal dpr) const;

    BevelStyle bevelStyle;
    QColor face;
    QColor litEdge;
    QColor shadedEdge;
    QPixmap look; // the face and bevels at the current size
};

// Shows a picture stretched to its current bounds; empty when it has none.
class ImageView : public QWidget {
    Q_OBJECT

public:
    ImageView(QWidget* parent, const QString& name, const QRect& geometry);

    // Sets the picture; the view takes the picture's logical size at its current top-left corner.
    void setPicture(const QPixmap& picture);
    // Sets the picture and keeps the view's size: the picture is stretched to fit.
    void setStretchedPicture(const QPixmap& picture);
    void clearPicture();
    // Stretched (the default) fills the view with the picture; unstretched draws it at its own
    // size from the top-left corner and lets the view clip it.
    void setStretch(bool stretched);
    [[nodiscard]] bool hasPicture() const { return !image.isNull(); }
    [[nodiscard]] const QPixmap& picture() const { return image; }

Q_SIGNALS:
    // A left-button press and release on this view; sent before released().
    void clicked();
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap image;
    bool stretch = true;
    bool leftPressed = false;
};

} // namespace orbolith

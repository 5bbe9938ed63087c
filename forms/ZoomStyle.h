#pragma once

// The zoom of everything the game shows beyond the lengths of its own designs: menus, message
// boxes, the help, the statistics window, the controls' frames and marks. Away from 100 % the
// application's font is its designed font zoomed, and its style is a ZoomStyle over a style of the
// same kind; back at 100 % the application has the very style and font it started with again.

#include <QFont>
#include <QPointer>
#include <QProxyStyle>

#include <functional>

namespace orbolith {

// A style at a zoom: the lengths it measures (margins, indicators, icon sizes, scroll bars) are
// zoomed, and the marks it draws (check marks, radio marks, arrows) are drawn at the zoomed size.
// Styles that measure in the font's resolution (Fusion among them) are handed options whose font
// resolution carries the zoom, so every length they reckon from it grows together; a length such a
// style keeps fixed is zoomed here. The title bar's height is left alone: the window manager's
// frame does not zoom.
class ZoomStyle : public QProxyStyle {
    Q_OBJECT

public:
    // `base` is owned by the new style.
    ZoomStyle(QStyle* base, int percent);

    [[nodiscard]] int percent() const { return zoom; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

private:
    // Runs `call` with the option as the base style is to see it at the given font resolution:
    // the option itself when it has that resolution already (or is of a kind not known here),
    // else a copy that has it. Without an option, one made for the widget.
    void withResolution(const QStyleOption* option, const QWidget* widget, qreal dpi,
                        const std::function<void(const QStyleOption*)>& call) const;

    int zoom;
    qreal designedDpi; // the font resolution the options bring
    qreal zoomedDpi;
};

// Puts the application's style and font at a zoom, and back. Nothing is made at 100 %.
class ApplicationZoom {
public:
    ApplicationZoom() = default;
    // Back at 100 %: the application keeps no trace of the zoom.
    ~ApplicationZoom();

    ApplicationZoom(const ApplicationZoom&) = delete;
    ApplicationZoom& operator=(const ApplicationZoom&) = delete;

    void apply(int percent);
    [[nodiscard]] int percent() const { return shown; }

private:
    int shown = 100;
    QPointer<QStyle> designedStyle; // the application's own, kept while a ZoomStyle stands in
    QFont designedFont;
};

} // namespace orbolith

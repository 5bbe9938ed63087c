#include "forms/ZoomStyle.h"

#include "forms/WindowZoom.h"
#include "platform/HelpViewer.h"
#include "scores/SettingsValues.h"

#include <QApplication>
#include <QFontInfo>
#include <QPaintDevice>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <QtMath>

#include <array>

namespace orbolith {

namespace {

// A device that is nothing but a resolution: font metrics made for it carry that resolution.
class Resolution final : public QPaintDevice {
public:
    explicit Resolution(int dotsPerInch) : dpi(dotsPerInch) {}
    [[nodiscard]] QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    int dpi;
};

// The metrics of the font an option speaks of, at the resolution given. The font is held at its
// pixel size, so the text measures the same at any resolution; only what a style reckons from
// the resolution changes.
QFontMetrics metricsAt(const QStyleOption* option, const QWidget* widget, qreal dpi) {
    QFont font = widget != nullptr ? widget->font() : QApplication::font();
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        font = item->font;
    }
    if (font.pixelSize() <= 0) {
        font.setPixelSize(QFontInfo(font).pixelSize());
    }
    const Resolution device(qRound(dpi));
    return {font, &device};
}

using Call = std::function<void(const QStyleOption*)>;

// Runs `call` with a copy of the option, of its very kind, with the metrics given; false when
// the option is not of that kind.
template <typename Option>
bool callWithCopyOf(const QStyleOption* option, const QFontMetrics& metrics, const Call& call) {
    if (option->type != Option::Type || option->version != Option::Version) {
        return false;
    }
    Option copy(*static_cast<const Option*>(option));
    copy.fontMetrics = metrics;
    call(&copy);
    return true;
}

template <typename... Options>
bool callWithCopy(const QStyleOption* option, const QFontMetrics& metrics, const Call& call) {
    return (callWithCopyOf<Options>(option, metrics, call) || ...);
}

// Lengths that a style may keep fixed whatever the resolution, and that the zoom scales.
constexpr std::array ZoomedLengths{
    QStyle::PM_ButtonMargin,
    QStyle::PM_MenuButtonIndicator,
    QStyle::PM_ScrollBarExtent,
    QStyle::PM_ScrollBarSliderMin,
    QStyle::PM_IndicatorWidth,
    QStyle::PM_IndicatorHeight,
    QStyle::PM_ExclusiveIndicatorWidth,
    QStyle::PM_ExclusiveIndicatorHeight,
    QStyle::PM_CheckBoxLabelSpacing,
    QStyle::PM_RadioButtonLabelSpacing,
    QStyle::PM_MenuHMargin,
    QStyle::PM_MenuVMargin,
    QStyle::PM_MenuBarItemSpacing,
    QStyle::PM_MenuBarHMargin,
    QStyle::PM_MenuBarVMargin,
    QStyle::PM_SmallIconSize,
    QStyle::PM_LargeIconSize,
    QStyle::PM_ButtonIconSize,
    QStyle::PM_MessageBoxIconSize,
    QStyle::PM_ListViewIconSize,
    QStyle::PM_IconViewIconSize,
    QStyle::PM_ToolBarIconSize,
    QStyle::PM_TabCloseIndicatorWidth,
    QStyle::PM_TabCloseIndicatorHeight,
    QStyle::PM_LayoutLeftMargin,
    QStyle::PM_LayoutTopMargin,
    QStyle::PM_LayoutRightMargin,
    QStyle::PM_LayoutBottomMargin,
    QStyle::PM_LayoutHorizontalSpacing,
    QStyle::PM_LayoutVerticalSpacing,
    QStyle::PM_DialogButtonsSeparator,
    QStyle::PM_DialogButtonsButtonWidth,
    QStyle::PM_DialogButtonsButtonHeight,
    QStyle::PM_TextCursorWidth,
};

// The window manager's frame does not zoom: what the style says of a title bar stays designed.
constexpr std::array DesignedLengths{
    QStyle::PM_TitleBarHeight,
    QStyle::PM_TitleBarButtonSize,
    QStyle::PM_TitleBarButtonIconSize,
};

// The icon sizes a zoomed icon is made for.
constexpr std::array IconSizes{QStyle::PM_SmallIconSize, QStyle::PM_ButtonIconSize,
                               QStyle::PM_LargeIconSize, QStyle::PM_MessageBoxIconSize};

// Sets a flag for its life: while the designed length of a metric is asked for, the metrics the
// base style asks for in turn are designed ones too.
class DesignedScope {
public:
    explicit DesignedScope(bool& raised) : flag(raised), before(raised) { flag = true; }
    ~DesignedScope() { flag = before; }
    DesignedScope(const DesignedScope&) = delete;
    DesignedScope& operator=(const DesignedScope&) = delete;

private:
    bool& flag;
    bool before;
};

bool askingDesigned = false;

} // namespace

ZoomStyle::ZoomStyle(QStyle* base, int percent)
    : QProxyStyle(base), zoom(percent), designedDpi(QFontMetricsF(QApplication::font()).fontDpi()),
      zoomedDpi(qRound(designedDpi * percent / 100.0)) {}

void ZoomStyle::withResolution(const QStyleOption* option, const QWidget* widget, qreal dpi,
                               const std::function<void(const QStyleOption*)>& call) const {
    const bool asBrought =
        option == nullptr ? dpi == designedDpi : qFuzzyCompare(option->fontMetrics.fontDpi(), dpi);
    if (asBrought) {
        call(option);
        return;
    }
    const QFontMetrics metrics = metricsAt(option, widget, dpi);
    if (option == nullptr) {
        QStyleOption made;
        if (widget != nullptr) {
            made.initFrom(widget);
        }
        made.fontMetrics = metrics;
        call(&made);
        return;
    }
    const bool copied =
        callWithCopy<QStyleOption, QStyleOptionFocusRect, QStyleOptionButton, QStyleOptionTab,
                     QStyleOptionMenuItem, QStyleOptionFrame, QStyleOptionProgressBar,
                     QStyleOptionToolBox, QStyleOptionHeaderV2, QStyleOptionHeader,
                     QStyleOptionDockWidget, QStyleOptionViewItem, QStyleOptionTabWidgetFrame,
                     QStyleOptionTabBarBase, QStyleOptionRubberBand, QStyleOptionToolBar,
                     QStyleOptionComplex, QStyleOptionSlider, QStyleOptionSpinBox,
                     QStyleOptionToolButton, QStyleOptionComboBox, QStyleOptionTitleBar,
                     QStyleOptionGroupBox, QStyleOptionSizeGrip>(option, metrics, call);
    if (!copied) {
        call(option); // a kind of its own: as it is
    }
}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    const bool keptDesigned = std::ranges::find(DesignedLengths, metric) != DesignedLengths.end();
    int designed = 0;
    {
        const DesignedScope scope(askingDesigned);
        withResolution(option, widget, designedDpi, [&](const QStyleOption* at) {
            designed = QProxyStyle::pixelMetric(metric, at, widget);
        });
    }
    if (askingDesigned || keptDesigned) {
        return designed;
    }
    int zoomed = 0;
    withResolution(option, widget, zoomedDpi, [&](const QStyleOption* at) {
        zoomed = QProxyStyle::pixelMetric(metric, at, widget);
    });
    if (zoomed == designed && std::ranges::find(ZoomedLengths, metric) != ZoomedLengths.end()) {
        return zoomedLength(designed, zoom); // a length the style keeps fixed
    }
    return zoomed;
}

QSize ZoomStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    QSize result;
    withResolution(option, widget, askingDesigned ? designedDpi : zoomedDpi,
                   [&](const QStyleOption* at) {
                       result = QProxyStyle::sizeFromContents(type, at, size, widget);
                   });
    return result;
}

QRect ZoomStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const {
    QRect result;
    withResolution(
        option, widget, askingDesigned ? designedDpi : zoomedDpi,
        [&](const QStyleOption* at) { result = QProxyStyle::subElementRect(element, at, widget); });
    return result;
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
    QRect result;
    withResolution(
        option, widget, askingDesigned ? designedDpi : zoomedDpi, [&](const QStyleOption* at) {
            result = QProxyStyle::subControlRect(
                control, static_cast<const QStyleOptionComplex*>(at), subControl, widget);
        });
    return result;
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    withResolution(option, widget, zoomedDpi, [&](const QStyleOption* at) {
        QProxyStyle::drawPrimitive(element, at, painter, widget);
    });
}

void ZoomStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    withResolution(option, widget, zoomedDpi, [&](const QStyleOption* at) {
        QProxyStyle::drawControl(element, at, painter, widget);
    });
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    withResolution(option, widget, zoomedDpi, [&](const QStyleOption* at) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(at),
                                        painter, widget);
    });
}

QIcon ZoomStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    const QIcon designed = QProxyStyle::standardIcon(icon, option, widget);
    if (designed.isNull()) {
        return designed;
    }
    // The icon's own pictures, and each size the zoom asks for: from a picture at least that
    // large where the icon has one, else its largest one scaled up.
    QIcon zoomed;
    for (const QSize available : designed.availableSizes()) {
        zoomed.addPixmap(designed.pixmap(available));
    }
    for (const PixelMetric metric : IconSizes) {
        const int side = pixelMetric(metric, option, widget);
        QPixmap picture = designed.pixmap(QSize(side, side));
        if (picture.isNull()) {
            continue;
        }
        if (picture.deviceIndependentSize().toSize() != QSize(side, side)) {
            picture = picture.scaled(QSize(side, side) * picture.devicePixelRatio(),
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        zoomed.addPixmap(picture);
    }
    return zoomed;
}

ApplicationZoom::~ApplicationZoom() {
    apply(UnzoomedPercent);
}

void ApplicationZoom::apply(int percent) {
    if (percent == shown) {
        return;
    }
    if (shown == UnzoomedPercent) {
        // Leaving the design: its style is kept aside, out of the application's hands, which
        // would delete it when another style takes its place.
        designedStyle = QApplication::style();
        designedFont = QApplication::font();
        designedStyle->setParent(nullptr);
    }
    shown = percent;
    HelpViewer::setZoom(percent);
    // Pictures a style drew at one zoom are not taken for another.
    QPixmapCache::clear();
    if (percent == UnzoomedPercent) {
        QApplication::setFont(designedFont);
        QApplication::setStyle(designedStyle); // the application owns it again
        return;
    }
    QStyle* base = QStyleFactory::create(designedStyle->name());
    if (base == nullptr) {
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    }
    QApplication::setFont(zoomedFont(designedFont, percent));
    QApplication::setStyle(new ZoomStyle(base, percent));
}

} // namespace orbolith

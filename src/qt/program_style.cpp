#include "qt/program_style.h"

#include "qt/qt_controls.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace maillor::qt {
namespace {

// The colour behind a widget, where its focus ring meets it.
QColor surroundOf(const QWidget* widget) {
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return QApplication::palette().color(QPalette::Window);
    return parent->palette().color(parent->backgroundRole());
}

// A ring of one pixel in black or white, whichever stands out more on the
// colour it touches outside; on a face of another colour, a second ring
// inside it that stands out on the face. Fusion's own 1-pixel frame in the
// highlight colour fades into dark themes and the design's coloured buttons.
void drawRing(QPainter* painter, const QRect& box, const QColor& surround,
              const std::optional<QColor>& face = std::nullopt) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(contrastingText(surround), 1));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (face) {
        painter->setPen(QPen(contrastingText(*face), 1));
        painter->drawRect(box.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

// A push button or a check mark shows its focus only once the keyboard moved
// it, as Fusion does; a field shows it whenever it holds the caret.
bool ringed(const QStyleOption* option, bool always) {
    return option->state.testFlag(QStyle::State_HasFocus) &&
           (always || option->state.testFlag(QStyle::State_KeyboardFocusChange));
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

// The style's tick box and round indicator, no taller than the button: the
// design's 13-pixel buttons would otherwise cut the bottom row of a 14-pixel
// indicator.
int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return widget ? std::min(size, widget->height()) : size;
    default:
        return size;
    }
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && ringed(option, true))
        drawRing(painter, option->rect, surroundOf(widget), option->palette.color(QPalette::Base));
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case CE_PushButton:
        QProxyStyle::drawControl(element, option, painter, widget);
        if (ringed(option, false))
            drawRing(painter, option->rect, surroundOf(widget),
                     option->palette.color(QPalette::Button));
        break;
    case CE_CheckBox:
    case CE_RadioButton: {
        if (!ringed(option, false)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            break;
        }
        // The design's buttons are as high as their text: a single ring
        // around the whole button, on the window's colour, in place of
        // Fusion's tinted frame, which would touch the letters.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        QStyleOptionButton plain = button ? *button : QStyleOptionButton();
        if (!button)
            plain.QStyleOption::operator=(*option);
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        drawRing(painter, option->rect, surroundOf(widget));
        break;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
        break;
    }
}

} // namespace maillor::qt

#pragma once
// The style the window's controls are drawn in: the application's style
// (Fusion), with indicators that fit the design's small buttons and a focus
// ring that can be seen on any background.

#include <QProxyStyle>

namespace maillor::qt {

class ProgramStyle final : public QProxyStyle {
  public:
    ProgramStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace maillor::qt

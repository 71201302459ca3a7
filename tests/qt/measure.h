#pragma once
// What a control's caption needs and the room its box and containers leave
// it, in logical pixels, by the style's own metrics.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace maillor::qt {

// The part of w that its containers leave visible, in w's coordinates.
inline QRect visiblePart(const QWidget* w) {
    QRect visible = w->rect();
    QPoint offset;
    for (const QWidget* c = w; c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
        offset += c->pos();
        visible &= c->parentWidget()->rect().translated(-offset);
    }
    return visible;
}

struct Room {
    QString text;
    QRectF needed;   // where the text is laid out, in w's coordinates
    QRect indicator; // of a check or option button, else empty
    QRect visible;
};

inline Room room(const QWidget* w) {
    const QFontMetricsF fm(w->font());
    const QRect visible = visiblePart(w);
    QString text;
    QRect box = w->rect();
    QRect indicator;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
        box = label->contentsRect();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        text = edit->text();
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w);
        // The field keeps two pixels clear each side of its text.
        box = w->style()
                  ->subElementRect(QStyle::SE_LineEditContents, &opt, w)
                  .marginsRemoved(edit->textMargins())
                  .adjusted(2, 0, -2, 0);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = text;
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(w))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(w))
            element = QStyle::SE_RadioButtonContents;
        box = w->style()->subElementRect(element, &opt, w);
        if (element == QStyle::SE_CheckBoxContents)
            indicator = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, w);
        else if (element == QStyle::SE_RadioButtonContents)
            indicator = w->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, w);
    }
    const qreal width = fm.horizontalAdvance(text);
    const QRectF ink = fm.tightBoundingRect(text);
    // Left-aligned, or centred in a push button; ink height centred.
    const bool centred = qobject_cast<const QPushButton*>(w) ||
                         (qobject_cast<const QLabel*>(w) &&
                          (static_cast<const QLabel*>(w)->alignment() & Qt::AlignHCenter));
    const qreal left = centred ? box.center().x() + 0.5 - width / 2 : box.left();
    const qreal top = box.top() + (box.height() - ink.height()) / 2;
    return {text, QRectF(left, top, width, ink.height()), indicator, visible};
}

} // namespace maillor::qt

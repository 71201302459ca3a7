#include "qt/accessibility.h"

#include "qt/field_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace maillor::qt {
namespace {

// The role a widget was given, kept on it for the factory below.
constexpr char kRole[] = "maillorRole";
enum class Kept { Separator = 1, Alert, Window, Announcer, Field };

Kept keptRole(const QObject* object) {
    return static_cast<Kept>(object->property(kRole).toInt());
}

bool hiddenAlert(const QWidget* w) {
    return keptRole(w) == Kept::Alert && w->isHidden();
}

// The interfaces of the roles kept on widgets.
class KeptAccessible : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;
};

// A rule between groups: a separator, with no text to read.
class SeparatorAccessible final : public KeptAccessible {
  public:
    explicit SeparatorAccessible(QWidget* w) : KeptAccessible(w, QAccessible::Separator) {}
    QString text(QAccessible::Text) const override { return {}; }
};

// The notice: a notification named by the text of its labels, which screen
// readers speak as it shows.
class AlertAccessible final : public KeptAccessible {
  public:
    explicit AlertAccessible(QWidget* w) : KeptAccessible(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return KeptAccessible::text(t);
        QStringList texts;
        for (const QLabel* label : widget()->findChildren<QLabel*>())
            texts << label->text().simplified();
        return texts.join(u' ');
    }
};

// Announcements: a notification that is never drawn, named by what it says.
class AnnouncerAccessible final : public KeptAccessible {
  public:
    explicit AnnouncerAccessible(QWidget* w) : KeptAccessible(w, QAccessible::Notification) {}
};

// The window: its controls, less the notice while it is hidden, so that no
// one reaches a notice that is not there.
class WindowAccessible final : public KeptAccessible {
  public:
    explicit WindowAccessible(QWidget* w) : KeptAccessible(w, QAccessible::Window) {}
    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> shown() const {
        QList<QWidget*> children;
        for (QObject* o : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !hiddenAlert(w))
                children << w;
        return children;
    }
};

// Once the notice has shown and been given its text, it is announced as an
// alert with that text: the form writes the text just after showing it.
class AlertOnShow final : public QObject {
  public:
    explicit AlertOnShow(QWidget* notice) : QObject(notice) { notice->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [watched] {
                auto* notice = static_cast<QWidget*>(watched);
                if (notice->isHidden())
                    return;
                QAccessibleEvent alert(notice, QAccessible::Alert);
                QAccessible::updateAccessibility(&alert);
            });
        return false;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    switch (keptRole(object)) {
    case Kept::Separator:
        return new SeparatorAccessible(w);
    case Kept::Alert:
        return new AlertAccessible(w);
    case Kept::Window:
        return new WindowAccessible(w);
    case Kept::Announcer:
        return new AnnouncerAccessible(w);
    case Kept::Field:
        return new FieldAccessible(static_cast<QLineEdit*>(w));
    }
    return nullptr;
}

void keepRole(QWidget* w, Kept role) {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
    w->setProperty(kRole, static_cast<int>(role));
    // An interface Qt made earlier, while the widget was built, would stand
    // for it still.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
    if (made && !dynamic_cast<KeptAccessible*>(made) && !dynamic_cast<FieldAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void describe(QWidget* widget, const ControlDesign& design, QWidget* named) {
    const Accessible& access = design.access;
    if (!access.name.empty())
        widget->setAccessibleName(qs(access.name));
    if (!access.description.empty())
        widget->setAccessibleDescription(qs(access.description));
    if (named)
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setBuddy(named);
    if (qobject_cast<QLineEdit*>(widget))
        keepRole(widget, Kept::Field);
    switch (access.role) {
    case Role::Separator:
        keepRole(widget, Kept::Separator);
        break;
    case Role::Alert:
        keepRole(widget, Kept::Alert);
        new AlertOnShow(widget);
        break;
    case Role::Group: // a QGroupBox is a grouping of its own
    case Role::OfKind:
        break;
    }
}

void describeWindow(QWidget* window) {
    keepRole(window, Kept::Window);
}

QWidget* makeAnnouncer(QWidget* window) {
    // No size, no focus, under every control: nothing of it is drawn.
    auto* announcer = new QWidget(window);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    keepRole(announcer, Kept::Announcer);
    announcer->lower();
    announcer->show();
    return announcer;
}

void announce(QWidget* announcer, const QString& text) {
    announcer->setAccessibleName(text);
    // Screen readers speak a notification as it shows.
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace maillor::qt

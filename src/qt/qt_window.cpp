// The controls as designed, in Qt widgets, and the wiring of their events.

#include "qt/qt_window.h"

#include "qt/accessibility.h"
#include "qt/program_style.h"
#include "qt/qt_controls.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace maillor::qt {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The design's serif face is asked for after Liberation Serif, its metric
// twin in fonts-liberation, which Debian's fontconfig gives for it anyway:
// named first, it spares Qt a search for a substitute at every start-up
// (about 1.5 ms). Times New Roman itself serves where the twin is missing.
QFont fontOf(const Font& design) {
    QFont font;
    if (design.face == "Times New Roman")
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    else
        font.setFamily(qs(design.face));
    font.setStyleHint(design.serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    return font;
}

// Virtual-key codes, as the key handlers expect them; 0 for keys they ignore.
int virtualKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::kEnter;
    case Qt::Key_Up:
        return keys::kUp;
    case Qt::Key_Down:
        return keys::kDown;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? keys::kShift : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? keys::kCtrl : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? keys::kAlt : 0);
}

// A frame without a caption only groups its buttons, and draws no border:
// the style's flat frame would. Painting nothing keeps Qt's style-sheet
// engine, which would do the same, out of every start-up (about 0.6 MB and
// a few milliseconds).
class GroupingFrame final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override {
        // A caption given later is drawn as the style draws any.
        if (!title().isEmpty())
            QGroupBox::paintEvent(event);
    }
};

// The application's font set for a while, and given back whatever happens.
class ApplicationFontDuring {
  public:
    explicit ApplicationFontDuring(const QFont& font) : kept_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ApplicationFontDuring() { QApplication::setFont(kept_); }
    ApplicationFontDuring(const ApplicationFontDuring&) = delete;
    ApplicationFontDuring& operator=(const ApplicationFontDuring&) = delete;

  private:
    QFont kept_;
};

} // namespace

QtWindow::QtWindow(Services& services, QWidget* parent) : QWidget(parent) {
    setFixedSize(twipsToPixels(kWindow.clientWidth), twipsToPixels(kWindow.clientHeight));
    setFont(fontOf(kWindow.font));
    // A new text field lays its text out once in the application's font
    // before it takes its own, which would load a face the window never
    // shows (about 1.5 ms and 0.4 MB of a start-up): the window's font
    // stands in for the application's while the controls are made.
    const ApplicationFontDuring making(font());
    host_ = std::make_unique<Host>(*this, services);
}

QtWindow::~QtWindow() = default;

std::unique_ptr<Primitive> QtWindow::make(const ControlDesign& design, ToolkitEvents& events,
                                          bool reportsKeys) {
    events_ = &events;
    QWidget* parent = design.container == ControlId::Window ? this : widget(design.container);
    const QString caption = qs(design.caption);
    const ControlId id = design.id;
    QWidget* w = nullptr;
    switch (design.kind) {
    case Kind::TextBox: {
        auto* edit = new QLineEdit(caption, parent);
        // textChanged is emitted inside setText, before the writer's next
        // step, which is what the change handling relies on.
        connect(edit, &QLineEdit::textChanged, this, [&events, id] { events.changed(id); });
        if (reportsKeys)
            edit->installEventFilter(this);
        w = edit;
        break;
    }
    case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        if (design.centred)
            label->setAlignment(Qt::AlignCenter);
        if (design.access.selectable) {
            // Selected with the mouse, copied from its context menu: as
            // every label, it never takes the focus.
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setFocusPolicy(Qt::NoFocus);
        }
        w = label;
        break;
    }
    case Kind::Button: {
        auto* button = new QPushButton(caption, parent);
        connect(button, &QPushButton::clicked, this, [&events, id] { events.clicked(id); });
        // For Enter: outside a dialog a Qt button answers only Space.
        button->installEventFilter(this);
        w = button;
        break;
    }
    case Kind::CheckBox: {
        auto* box = new QCheckBox(caption, parent);
        box->setChecked(design.checked);
        w = box;
        break;
    }
    case Kind::OptionButton: {
        auto* option = new QRadioButton(caption, parent);
        option->setChecked(design.checked);
        // Only the button that becomes selected reports a click.
        connect(option, &QRadioButton::toggled, this, [&events, id](bool on) {
            if (on)
                events.clicked(id);
        });
        w = option;
        break;
    }
    case Kind::Frame: {
        QGroupBox* frame = nullptr;
        if (caption.isEmpty()) {
            frame = new GroupingFrame(parent);
            frame->setFlat(true);
        } else {
            frame = new QGroupBox(caption, parent);
        }
        w = frame;
        break;
    }
    }
    // Every control gets its font set: the style sheet of a captionless
    // frame would hand the buttons in it the application's font.
    w->setFont(fontOf(design.font.face.empty() ? kWindow.font : design.font));
    if (!design.enabled)
        w->setEnabled(false);
    if (!design.visible)
        w->hide();
    // The control a label names is made before it.
    describe(w, design, design.access.labelFor ? widget(*design.access.labelFor) : nullptr);
    widgets_.push_back(w);
    auto control = std::make_unique<QtControl>(w, design.kind);
    control->place(rectOf(design));
    return control;
}

void QtWindow::made() {
    describeWindow(this);

    // Tab order of the design; labels and frames never take the focus.
    QWidget* previous = nullptr;
    for (const ControlDesign& design : layoutTable()) {
        if (!takesFocus(design.kind))
            continue;
        if (previous)
            setTabOrder(previous, widget(design.id));
        previous = widget(design.id);
    }

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (events_)
            events_->help();
    });

    // Made after the controls, so that it outlives them as the window's child.
    auto* style = new ProgramStyle;
    style->setParent(this);
    for (const ControlDesign& design : layoutTable())
        if (takesFocus(design.kind))
            widget(design.id)->setStyle(style);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && events_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKey(key->key());
        // Enter presses the push button that has the focus, as in a dialog.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (code != keys::kEnter)
                return QWidget::eventFilter(watched, event);
            button->click();
            return true;
        }
        const auto found = std::find(widgets_.begin(), widgets_.end(), watched);
        if (code != 0 && found != widgets_.end())
            events_->keyDown(static_cast<ControlId>(found - widgets_.begin()), code,
                             shiftState(key->modifiers()));
    }
    // The key goes on to the field unchanged.
    return QWidget::eventFilter(watched, event);
}

void QtWindow::announce(const std::string& words) {
    // Made at the first announcement: a window never pressed has none.
    if (!announcer_)
        announcer_ = makeAnnouncer(this);
    qt::announce(announcer_, QString::fromStdString(words));
}

// Qt reaches a screen reader only while its bridge is active: until then
// the words would go nowhere.
bool QtWindow::screenReaderListens() const {
    return QAccessible::isActive();
}

void QtWindow::setTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

// Qt places widgets in logical pixels, whatever the screen's scale.
int QtWindow::dpi() const {
    return kLogicalDpi;
}

} // namespace maillor::qt

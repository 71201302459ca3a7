// The controls as designed, in Qt widgets, and the wiring of their events.

#include "qt/qt_window.h"

#include "qt/accessibility.h"
#include "qt/program_style.h"
#include "qt/system_colours.h"
#include "window/results.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace maillor::qt {
namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont fontOf(const Font& design) {
    QFont font{qs(design.face)};
    font.setStyleHint(design.face == "Times New Roman" ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    return font;
}

// Virtual-key codes, as the key handlers expect them; 0 for keys they ignore.
int virtualKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

// Shift 1, Ctrl 2, Alt 4, as the key handlers receive the modifier state.
int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

bool takesFocus(Kind kind) {
    return kind != Kind::Label && kind != Kind::Frame;
}

} // namespace

QtWindow::QtWindow(Services& services, QWidget* parent) : QWidget(parent) {
    build();
    form_ = std::make_unique<Form1>(*this, services);
    wire();
    form_->Form_Load();
}

QtWindow::~QtWindow() = default;

void QtWindow::build() {
    setFixedSize(twipsToPixels(kWindow.clientWidth), twipsToPixels(kWindow.clientHeight));
    setFont(fontOf(kWindow.font));

    const auto parentOf = [this](const ControlDesign& design) -> QWidget* {
        return design.container == ControlId::Window ? this : widget(design.container);
    };
    for (const ControlDesign& design : layoutTable()) {
        QWidget* parent = parentOf(design);
        const QString caption = qs(design.caption);
        QWidget* w = nullptr;
        std::unique_ptr<Control> a;
        switch (design.kind) {
        case Kind::TextBox: {
            auto* edit = new QLineEdit(caption, parent);
            a = std::make_unique<QtTextBox>(edit);
            w = edit;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(caption, parent);
            if (design.centred)
                label->setAlignment(Qt::AlignCenter);
            a = std::make_unique<QtLabel>(label);
            w = label;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(caption, parent);
            a = std::make_unique<QtButton>(button);
            w = button;
            break;
        }
        case Kind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setChecked(design.checked);
            a = std::make_unique<QtCheckBox>(box);
            w = box;
            break;
        }
        case Kind::OptionButton: {
            auto* option = new QRadioButton(caption, parent);
            option->setChecked(design.checked);
            a = std::make_unique<QtOptionButton>(option);
            w = option;
            break;
        }
        case Kind::Frame: {
            auto* frame = new QGroupBox(caption, parent);
            if (caption.isEmpty()) {
                // A frame without a caption only groups its buttons.
                frame->setFlat(true);
                frame->setStyleSheet(
                    QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
            }
            a = std::make_unique<QtFrame>(frame);
            w = frame;
            break;
        }
        }
        w->setGeometry(twipsToPixels(design.left), twipsToPixels(design.top),
                       twipsToPixels(design.width), twipsToPixels(design.height));
        // Every control gets its font set: the style sheet of a captionless
        // frame would hand the buttons in it the application's font.
        w->setFont(fontOf(design.font.face.empty() ? kWindow.font : design.font));
        if (design.back)
            a->setBackColor(*design.back);
        if (design.fore)
            a->setForeColor(*design.fore);
        if (!design.enabled)
            w->setEnabled(false);
        if (!design.visible)
            w->hide();
        widgets_.push_back(w);
        controls_.push_back(std::move(a));
    }

    // What a screen reader is told.
    describeWindow(this);
    for (const ControlDesign& design : layoutTable())
        describe(widget(design.id), design,
                 design.access.labelFor ? widget(*design.access.labelFor) : nullptr);
    // The reference address can be selected and copied (its context menu),
    // though it is drawn as a label and, as every label, never takes the focus.
    QWidget* reference = widget(ControlId::Label12);
    static_cast<QLabel*>(reference)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reference->setFocusPolicy(Qt::NoFocus);

    // Tab order of the design; labels and frames never take the focus.
    QWidget* previous = nullptr;
    for (const ControlDesign& design : layoutTable()) {
        if (!takesFocus(design.kind))
            continue;
        if (previous)
            setTabOrder(previous, widget(design.id));
        previous = widget(design.id);
    }
    widget(ControlId::Text1)->setFocus();

    // Made after the controls, so that it outlives them as the window's child.
    auto* style = new ProgramStyle;
    style->setParent(this);
    for (const ControlDesign& design : layoutTable())
        if (takesFocus(design.kind))
            widget(design.id)->setStyle(style);
}

void QtWindow::wire() {
    for (const ControlDesign& design : layoutTable()) {
        const ControlId id = design.id;
        switch (design.kind) {
        case Kind::TextBox: {
            auto* edit = static_cast<QLineEdit*>(widget(id));
            // textChanged is emitted inside setText, before the writer's next
            // step, which is what the change handling relies on.
            connect(edit, &QLineEdit::textChanged, this, [this, id] {
                as<QtTextBox>(id).changed();
                form_->change(id);
            });
            if (id == ControlId::Text1 || id == ControlId::Text2)
                edit->installEventFilter(this);
            break;
        }
        case Kind::Button:
            connect(static_cast<QPushButton*>(widget(id)), &QPushButton::clicked, this, [this, id] {
                if (id != ControlId::Command1)
                    return form_->click(id);
                const Results results(*this);
                form_->click(id);
                announceResults(results);
            });
            break;
        case Kind::OptionButton:
            // Only a change of selection is a click: re-selecting the
            // selected button is not.
            connect(static_cast<QRadioButton*>(widget(id)), &QRadioButton::toggled, this,
                    [this, id](bool on) {
                        if (on)
                            form_->click(id);
                    });
            break;
        default:
            break;
        }
    }
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = virtualKey(key->key());
        if (code != 0) {
            const ControlId id =
                watched == widget(ControlId::Text1) ? ControlId::Text1 : ControlId::Text2;
            const Results results(*this);
            form_->keyDown(id, code, shiftState(key->modifiers()));
            // Enter runs "Calculer".
            announceResults(results);
        }
    }
    // The key goes on to the field unchanged.
    return QWidget::eventFilter(watched, event);
}

void QtWindow::announceResults(const Results& results) {
    if (const std::string words = results.spoken(); !words.empty())
        announce(this, QString::fromStdString(words));
}

void QtWindow::setTitle(const std::string& title) {
    title_ = title;
    setWindowTitle(QString::fromStdString(title));
}

int QtWindow::outerWidth() const {
    return frameGeometry().width() * 15;
}
int QtWindow::outerHeight() const {
    return frameGeometry().height() * 15;
}

void QtWindow::unload() {
    close();
}

} // namespace maillor::qt

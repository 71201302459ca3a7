#include "qt/field_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace maillor::qt {

FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* FieldAccessible::field() const {
    return static_cast<QLineEdit*>(widget());
}

QString FieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value && !field()->text().isEmpty())
        return field()->text();
    return QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value)
        field()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

// -2 is the caret, as Qt's own interfaces read it.
QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

// Words and sentences are found here: Qt 6.4's own search walks off the text,
// and then loops for ever, from the end of a text that ends in a word and
// from the start of one that starts with a sign ("-1.1"). At the end of the
// text, it is the word that ends there.
QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    if (boundaryType != QAccessible::WordBoundary && boundaryType != QAccessible::SentenceBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const QString shown = field()->text();
    const int size = static_cast<int>(shown.size());
    if (size == 0 || offset < 0 || offset > size)
        return {};
    QTextBoundaryFinder finder(boundaryType == QAccessible::WordBoundary
                                   ? QTextBoundaryFinder::Word
                                   : QTextBoundaryFinder::Sentence,
                               shown);
    const auto edge = [&finder] {
        return (finder.boundaryReasons() &
                (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
    };
    finder.setPosition(std::min(offset, size - 1));
    qsizetype from = finder.position();
    while (from > 0 && !edge())
        from = finder.toPreviousBoundary();
    qsizetype to = finder.toNextBoundary();
    while (to != -1 && to < size && !edge())
        to = finder.toNextBoundary();
    if (to == -1)
        to = size;
    *startOffset = static_cast<int>(from);
    *endOffset = static_cast<int>(to);
    return shown.mid(from, to - from);
}

int FieldAccessible::characterCount() const {
    return static_cast<int>(field()->text().size());
}

// From the caret's place, which takes the field's scrolling into account.
QRect FieldAccessible::characterRect(int offset) const {
    const QString shown = field()->text();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(field()->font());
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
    QRect r(x, caret.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    r.moveTo(field()->mapToGlobal(r.topLeft()));
    return r;
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

// A field has no text attributes: its whole text is one run. Qt's own
// interface gives an empty run at each offset, from which Orca read the
// field without its last character («50.9» for "50.95").
QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > characterCount())
        return {};
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text) {
    field()->setText(field()->text().insert(offset, text));
    field()->setCursorPosition(static_cast<int>(offset + text.size()));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace maillor::qt

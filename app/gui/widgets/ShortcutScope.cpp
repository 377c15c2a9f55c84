/*
 * An application-wide event filter claims ShortcutOverride events for editable text inputs when
 * the key would type or edit text, so the key reaches the input as an ordinary press instead of
 * starting a shortcut. Every other event passes on unchanged.
 */
#include "app/gui/widgets/ShortcutScope.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace corvala::gui {

bool ShortcutScope::isTextInput(const QObject* widget)
{
    // A read-only text edit or a non-editable combo box does not count, so shortcuts keep working
    // there.
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        return !edit->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

bool ShortcutScope::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isTextInput(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that number-pad keys count the same as the main keys.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Shift+A and Del count as typing, since Del alone brings no text; Ctrl+Z does not, and
        // still reaches its shortcut.
        const bool typing = (mods == Qt::NoModifier || mods == Qt::ShiftModifier) &&
                            (!key->text().isEmpty() || key->key() == Qt::Key_Delete);
        const bool selectAll = mods == Qt::ControlModifier && key->key() == Qt::Key_A;
        if (typing || selectAll) {
            // Accepting the override makes the key an ordinary key press of the input.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvala::gui

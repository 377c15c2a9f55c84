#pragma once

#include <QObject>

namespace corvala::gui {

// Keys that type or edit text (Shift+letters, Del, Shift+Del, Ctrl+A) belong to a
// text input while it has the focus: there they must not add pictures or remove
// records. Installed on the application, it hands such keys to the focused input
// before any shortcut sees them.
class ShortcutScope : public QObject {
public:
    using QObject::QObject;
    static bool isTextInput(const QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvala::gui

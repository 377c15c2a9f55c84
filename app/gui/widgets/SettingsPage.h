#pragma once

#include <QWidget>

#include <functional>

namespace corvala::gui {

// A page of the project settings sheet. A change marks the page modified, which
// enables the sheet's Apply; OK and Apply apply the modified pages only.
class SettingsPage : public QWidget {
public:
    using QWidget::QWidget;

    bool isModified() const { return m_modified; }
    void setModifiedHook(std::function<void()> hook) { m_modifiedHook = std::move(hook); }
    // Writes the page's values and clears the mark.
    void apply()
    {
        if (m_modified) {
            applyValues();
            m_modified = false;
        }
    }

protected:
    virtual void applyValues() = 0;
    void setModified()
    {
        m_modified = true;
        if (m_modifiedHook) {
            m_modifiedHook();
        }
    }

private:
    bool m_modified = false;
    std::function<void()> m_modifiedHook;
};

} // namespace corvala::gui

#pragma once

#include "app/gui/rules/TipsBook.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace corvala::gui {

// "Corvala! Tips": one tip at a time from Tips.txt in the data folder, walked
// forward and back; the stored index moves with every step, so the next start
// shows the next tip. Modeless.
class TipsViewer : public QDialog {
public:
    explicit TipsViewer(QWidget* parent = nullptr);

    // Reads the tips again and shows the next one.
    void open() override;
    QString currentTip() const;

private:
    void showNext();
    void showPrevious();
    void updateButtons();
    void closeAndStore();

    TipsBook m_book;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QCheckBox* m_startup = nullptr;
};

// The data folder (instPath), where the tips and the guide live.
QString dataFolder();

} // namespace corvala::gui

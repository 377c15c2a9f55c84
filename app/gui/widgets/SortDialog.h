#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace corvala::gui {

// "Sort Images" (dialog 143): the sort key and the order, filled from the
// settings; the caller stores them and sorts when it ends with OK.
class SortDialog : public QDialog {
public:
    SortDialog(int key, bool ascending, QWidget* parent = nullptr);

    int key() const;
    bool ascending() const;
    void setKey(int key);
    void setAscending(bool ascending);

private:
    QComboBox* m_key = nullptr;
    QCheckBox* m_ascending = nullptr;
};

} // namespace corvala::gui

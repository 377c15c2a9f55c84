#pragma once

#include <QDialog>

namespace corvala::app {
class SlideShowObject;
}

namespace corvala::gui {

// "Record Properties" (dialog 155): a record's title, folder, file size, time
// of last change and picture size, read-only, with an OK button. What cannot be
// known (a missing file's size and time, a size not read yet) says "Unavailable".
class RecordPropertiesDialog : public QDialog {
public:
    explicit RecordPropertiesDialog(const app::SlideShowObject& record, QWidget* parent = nullptr);

    // The value shown beside a label ("Title:", "Location:", ...); empty when there is none.
    QString value(const QString& label) const;
};

} // namespace corvala::gui

#pragma once

#include "app/builder/BuilderTypes.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTreeView;

namespace corvala::gui {

// "Build Report": what became of the show (1214, with its icon 1215) and one row
// per item built (1039), the last one first. The rows are a model over the lines,
// so a report of ten thousand pictures opens as fast as one of ten.
class BuildReportDialog : public QDialog {
    Q_OBJECT

public:
    // facts, when given, say what was written (a video's length, size, frame rate
    // and sound) between the headline and the items.
    BuildReportDialog(const QString& outputName, app::BuilderTypes::BuildStatus status,
                      const std::vector<app::BuilderTypes::BuildRecordType>& lines, QWidget* parent = nullptr,
                      const std::vector<std::string>& facts = {});

    QTreeView* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* m_list = nullptr;
};

} // namespace corvala::gui

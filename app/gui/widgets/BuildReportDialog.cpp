/*
 * Shows the outcome of a build: a headline with an icon picked by status, optional lines of facts,
 * and a three-column list. The list reads a table model over the rows that buildReportRows makes
 * from the build records. The model returns text or an icon only when the view asks for a cell, so
 * no row becomes a widget. The dialog filters the list viewport's resize events and splits that
 * width among the columns through buildReportColumnWidths.
 */
#include "app/gui/widgets/BuildReportDialog.h"

#include "app/gui/rules/BuildReportRows.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvala::gui {

namespace {

using app::BuilderTypes;

class ReportModel : public QAbstractTableModel {
public:
    ReportModel(std::vector<BuildReportRow> rows, QIcon success, QIcon error, QObject* parent)
        : QAbstractTableModel(parent), m_rows(std::move(rows)), m_success(std::move(success)), m_error(std::move(error))
    {
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // Only the invisible root has children, so the table is flat and the tree view draws no
        // branches.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const BuildReportRow& row = m_rows[static_cast<std::size_t>(index.row())];
        // The tooltip repeats the cell's text, so an elided path or comment can still be read
        // whole.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
            case 0:
                return row.fileName;
            case 1:
                return row.comment;
            default:
                // Column 2 shows the path.
                return row.filePath;
            }
        }
        if (role == Qt::DecorationRole && index.column() == 0) {
            // Only the file-name column carries an icon: the success icon for a success row, the
            // error icon for any other.
            return row.icon == BuildReportRow::Icon::Success ? m_success : m_error;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            // Vertical headers and other roles get nothing, so rows carry no numbers.
            return {};
        }
        static const char* const titles[] = {"File Name", "Comment", "File Path"};
        return QString::fromLatin1(titles[section]);
    }

private:
    std::vector<BuildReportRow> m_rows;
    QIcon m_success;
    QIcon m_error;
};

QStyle::StandardPixmap statusIcon(BuilderTypes::BuildStatus status)
{
    // Built with errors warns and not built is critical. Built falls through to information, as
    // does any status outside the three.
    switch (status) {
    case BuilderTypes::BuiltWithErrors:
        return QStyle::SP_MessageBoxWarning;
    case BuilderTypes::NotBuilt:
        return QStyle::SP_MessageBoxCritical;
    case BuilderTypes::Built:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

BuildReportDialog::BuildReportDialog(const QString& outputName, BuilderTypes::BuildStatus status,
                                     const std::vector<BuilderTypes::BuildRecordType>& lines, QWidget* parent,
                                     const std::vector<std::string>& facts)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BuildReportDialog"));
    setWindowTitle(QStringLiteral("Build Report"));
    resize(680, 420);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("id1215"));
    icon->setPixmap(style()->standardIcon(statusIcon(status), nullptr, this).pixmap(32, 32));
    auto* text = new QLabel(QString::fromStdString(BuilderTypes::statusText(outputName.toStdString(), status)), this);
    text->setObjectName(QStringLiteral("id1214"));
    text->setWordWrap(true);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("id1039"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    // The model is parented to the dialog, which owns it; setModel does not take it over.
    m_list->setModel(new ReportModel(buildReportRows(lines), style()->standardIcon(QStyle::SP_DialogApplyButton),
                                     style()->standardIcon(QStyle::SP_MessageBoxCritical), this));
    // The path takes what the other two leave; a long one loses its middle, and
    // the whole path is its tooltip.
    m_list->header()->setStretchLastSection(true);
    m_list->setTextElideMode(Qt::ElideMiddle);
    // Resizes of the viewport, not the dialog, are watched, so the widths follow the space left
    // beside a scroll bar.
    m_list->viewport()->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Enter closes the report; the list is for reading.
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Facts come one to a line, can be selected with the mouse, and are indented by 40 pixels.
    if (!facts.empty()) {
        QStringList factLines;
        for (const std::string& fact : facts) {
            factLines << QString::fromStdString(fact);
        }
        auto* written = new QLabel(factLines.join(QLatin1Char('\n')), this);
        written->setObjectName(QStringLiteral("writtenFacts"));
        written->setTextInteractionFlags(Qt::TextSelectableByMouse);
        written->setIndent(40);
        layout->addWidget(written);
    }
    // Stretch factor 1 gives the list all the spare height.
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

// The columns share the list's visible width whenever it changes.
bool BuildReportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        const auto widths = buildReportColumnWidths(m_list->viewport()->width());
        for (int column = 0; column < 3; ++column) {
            m_list->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        }
    }
    // The event still reaches the base filter, so the resize itself goes on as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace corvala::gui

/*
 * Shapes the builder's result records into the rows and column widths of the build report dialog.
 */
#include "app/gui/rules/BuildReportRows.h"

#include <algorithm>

namespace corvala::gui {

using app::BuilderTypes;

std::vector<BuildReportRow> buildReportRows(const std::vector<BuilderTypes::BuildRecordType>& lines)
{
    std::vector<BuildReportRow> rows;
    rows.reserve(lines.size());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        QString name = QString::fromStdString(line->fileName);
        // A delay is named "(delay)" whatever its file name holds; other records fall back only
        // when their name is empty.
        if (line->item == BuilderTypes::DelayItem) {
            name = QStringLiteral("(delay)");
        } else if (name.isEmpty()) {
            name = QStringLiteral("(no file name)");
        }
        rows.push_back(
            {line->kind == BuilderTypes::ResultSuccess ? BuildReportRow::Icon::Success : BuildReportRow::Icon::Error,
             name, QString::fromUtf8(BuilderTypes::comment(line->kind)), QString::fromStdString(line->filePath)});
    }
    return rows;
}

std::array<int, 3> buildReportColumnWidths(int listWidth)
{
    // Integer percentages: a 101-pixel list gives 30 and 40, and the path column takes the
    // remaining 31.
    const int name = listWidth * 30 / 100;
    const int comment = listWidth * 40 / 100;
    return {name, comment, std::max(0, listWidth - name - comment)};
}

} // namespace corvala::gui

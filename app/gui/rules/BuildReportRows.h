#pragma once

#include "app/builder/BuilderTypes.h"

#include <QString>

#include <array>
#include <vector>

namespace corvala::gui {

// One row of the build report as it is shown.
struct BuildReportRow {
    enum class Icon { Success, Error };
    Icon icon;
    QString fileName;
    QString comment;
    QString filePath;
};

// The report's rows: the last item built comes first, as each line was put at the
// top of the list when it was made. A delay and a sound entry without a file have
// no file name of their own and say what they are instead.
std::vector<BuildReportRow> buildReportRows(const std::vector<app::BuilderTypes::BuildRecordType>& lines);

// The widths of "File Name", "Comment" and "File Path" in a list that shows
// listWidth pixels: 30 and 40 %, and the path the rest, so all three fit side by
// side without a scroll bar (a long path is shortened in its middle).
std::array<int, 3> buildReportColumnWidths(int listWidth);

} // namespace corvala::gui

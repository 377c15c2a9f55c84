#pragma once

#include "app/project/ProjectParams.h"

#include <QStringList>

namespace corvala::gui {

// The names of the sort keys, in the order of their codes, as the Sort bar's list
// and the Sort Images dialog show them.
inline QStringList sortKeyTexts()
{
    static_assert(app::ProjectParams::SortByTitle == 0 && app::ProjectParams::SortByPath == 1 &&
                  app::ProjectParams::SortByModificationDate == 2 && app::ProjectParams::SortBySize == 3);
    return {QStringLiteral("File Title"), QStringLiteral("File Path"), QStringLiteral("Modification Date"),
            QStringLiteral("File Size")};
}

} // namespace corvala::gui

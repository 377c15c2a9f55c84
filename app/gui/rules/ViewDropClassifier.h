#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvala::gui {

// A project file is a name ending in ".cpj", in any case; a name that merely
// holds "cpj" somewhere ("/home/cpjones/a.jpg") is not one.
bool isProjectFileName(const QString& path);

// What to do with files dropped on the show view: open one project, take one
// picture as the background, and the warning to show first (if any). When every
// file is of another kind only the warning remains.
struct ViewDropPlan {
    QString warning;    // title "Warning"; empty for none
    QString project;    // the last project dropped; empty for none
    QString background; // the last picture dropped; empty for none
};

ViewDropPlan classifyViewDrop(const QStringList& paths, const std::function<bool(const QString&)>& isImage);

} // namespace corvala::gui

/*
 * Sorts dropped paths into one project and one background picture, keeping the last of each kind.
 * A ".cpj" name is always taken as a project before isImage is asked. A warning reports when
 * nothing usable, or more than one of a kind, arrived.
 */
#include "app/gui/rules/ViewDropClassifier.h"

namespace corvala::gui {

bool isProjectFileName(const QString& path)
{
    return path.endsWith(QLatin1String(".cpj"), Qt::CaseInsensitive);
}

ViewDropPlan classifyViewDrop(const QStringList& paths, const std::function<bool(const QString&)>& isImage)
{
    ViewDropPlan plan;
    int projects = 0;
    int images = 0;
    for (const QString& path : paths) {
        if (isProjectFileName(path)) {
            ++projects;
            plan.project = path;
        } else if (isImage(path)) {
            ++images;
            plan.background = path;
        }
    }
    // Only one warning is set: no usable file outranks two projects, which outranks two pictures.
    // One project plus one picture gives none.
    if (projects == 0 && images == 0) {
        plan.warning =
            QStringLiteral("Expected a Corvala! project file or background image. Other file types found instead.");
    } else if (projects >= 2) {
        plan.warning = QStringLiteral("Expected a single Corvala! project file. Opening only one.");
    } else if (images >= 2) {
        plan.warning = QStringLiteral("Expected a single background image. Opening only one.");
    }
    return plan;
}

} // namespace corvala::gui

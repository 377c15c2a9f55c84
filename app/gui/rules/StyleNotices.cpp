/*
 * Turns a matching style index, where any negative value means no style matches, into the Styles
 * pane's texts and the wizard's starting selection.
 */
#include "app/gui/rules/StyleNotices.h"

namespace corvala::gui::style_notices {

QString saveFailedText(const QString& styleName, const QString& path, const QString& reason)
{
    // An empty path drops the " to …" clause, so the sentence reads "could not be saved: reason."
    const QString where = path.isEmpty() ? QString() : QStringLiteral(" to %1").arg(path);
    return QStringLiteral("The style '%1' could not be saved%2: %3.\n\nIts changes last only until Corvala ends.")
        .arg(styleName, where, reason);
}

QString customValuesLine(int matchingIndex)
{
    return matchingIndex >= 0 ? QString() : QStringLiteral("Custom settings \u2014 choose a style to replace them");
}

int wizardPreselection(int matchingIndex, bool newProject)
{
    if (matchingIndex >= 0) {
        return matchingIndex;
    }
    // Any negative matching index counts as no match here.
    return newProject ? 0 : -1;
}

} // namespace corvala::gui::style_notices

#pragma once

#include <QString>

namespace corvala::gui::style_notices {

// The message for a user style whose file could not be written: the style keeps
// its new values for this run only, so the user must learn it now, with the file
// and the system's reason.
QString saveFailedText(const QString& styleName, const QString& path, const QString& reason);

// The line above the styles list while the project's values match no style: a
// new project's defaults are such values, and an empty selection alone says
// nothing to a newcomer. Empty while a style matches.
QString customValuesLine(int matchingIndex);

// The database index of the style the wizard's style page selects when it opens:
// the style the project already holds (Finish then changes nothing), or for a
// project the wizard has just made, whose values are defaults no style holds, the
// first built-in style; -1 (none) for a project of the user's own values, which
// Finish must keep.
int wizardPreselection(int matchingIndex, bool newProject);

} // namespace corvala::gui::style_notices

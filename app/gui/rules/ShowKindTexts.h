#pragma once

#include "app/builder/BuilderTypes.h"
#include "app/builder/ShowKindTable.h"

#include <QString>

namespace corvala::gui {

// The words each kind of stand-alone show is offered and built with: its row of
// the show kind table.
using ShowKindTexts = app::ShowKindRow;

const ShowKindTexts& showKindTexts(app::BuilderTypes::ShowKind kind);

// The file page's subtitle: a screen saver's file name is also its name in the
// list of screen savers.
QString filePageSubtitle(app::BuilderTypes::ShowKind kind);
// Check box 1105 on the finish page: launch the archive, or install the saver.
QString installOfferText(app::BuilderTypes::ShowKind kind);
// Content extraction is a matter of the archive alone.
bool extractionOffered(app::BuilderTypes::ShowKind kind);

} // namespace corvala::gui

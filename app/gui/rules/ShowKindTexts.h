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
// Check box 1105 on the finish page: launch the archive, install the saver, play
// the video. A file for another system offers nothing (empty).
QString installOfferText(app::BuilderTypes::ShowKind kind);
bool installOffered(app::BuilderTypes::ShowKind kind);
// The JPEG quality page: a video's pictures are not stored as JPEG.
bool qualityOffered(app::BuilderTypes::ShowKind kind);
// The type page's heading over a group of kinds: whom the show is for.
QString kindGroupTitle(app::KindGroup group);
// The groups the type page shows, in its order.
inline constexpr app::KindGroup offeredKindGroups[] = {app::KindGroup::ThisComputer, app::KindGroup::WindowsPcs,
                                                       app::KindGroup::Video};
// Content extraction is a matter of the archive alone.
bool extractionOffered(app::BuilderTypes::ShowKind kind);

} // namespace corvala::gui

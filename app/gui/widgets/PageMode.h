#pragma once

namespace corvala::gui {

// Whether a page writes every change through to the project at once (the
// Project Contents sheet) or only holds it until its owner reads it (the
// project wizard, whose Cancel must leave the project as it was).
enum class PageMode { Immediate, Deferred };

} // namespace corvala::gui

#pragma once

namespace corvala::gui {

// What the show detail pages call after most changes they write into the
// project; the Styles pane hears it and offers to save the selected user style.
class AutoShowPropertyChangeIfc {
public:
    virtual ~AutoShowPropertyChangeIfc() = default;
    virtual void showPropertyChanged() = 0;
};

} // namespace corvala::gui

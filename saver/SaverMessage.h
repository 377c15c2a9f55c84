#pragma once

namespace corvala::saver {

// What happens to a player window, as the window procedure sees it.
struct SaverMessage {
    enum Type {
        Create,
        Paint,
        Timer,
        SetFocus,
        KillFocus,
        MouseMove, // x, y: the pointer's position on the screen
        KeyDown,
        ButtonDown,
        DisplayChange,
        Size,
        Close,
        Destroy,
    };

    Type type;
    int x = 0;
    int y = 0;
};

} // namespace corvala::saver

#pragma once

namespace corvala::saver {

// What the player says about itself: the building screen's title and notice and the
// about box. Product settings, kept in one place.
struct ProductInfo {
    static constexpr const char* buildingTitle = "Corvala! Screen Saver Editor";
    static constexpr const char* legalNotice = "Copyright (C) 2026 Quillon. All rights reserved.";
    static constexpr const char* buildingLine = "Building Screen Saver ";
    static constexpr const char* aboutCaption = "About Corvala!";
    static constexpr const char* aboutBuiltWith = "This screen saver was built using Corvala!";
    static constexpr const char* aboutVisit = "For more information, please visit the web site at:";
    static constexpr const char* webAddress = "https://corvala.quillon.example/";
    static constexpr const char* passwordNote =
        "Screen saver passwords are handled by the desktop's own screen locking, not by this screen saver.";
};

} // namespace corvala::saver

#include "base/ProductVersion.h"

namespace corvala::base {

std::string versionText(std::string_view program)
{
    std::string text(program);
    text += " (Corvala!) " CORVALA_VERSION "\n"
            "Copyright (C) 2026 Quillon.\n"
            "Licence: proprietary, all rights reserved.\n";
    return text;
}

} // namespace corvala::base

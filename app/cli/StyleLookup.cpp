#include "app/cli/StyleLookup.h"

#include "app/styles/ShowStylesDb.h"
#include "app/styles/UserDefinedStyle.h"

#include <filesystem>
#include <memory>

namespace corvala::cli {

namespace {

// The styles a user has: the built-in ones and those in the user's styles folder,
// loaded once per run.
void ensureStylesLoaded()
{
    static const bool loaded = app::ShowStylesDb::init(app::ShowStylesDb::getDefaultStylesFolder());
    (void)loaded;
}

std::string knownStyleNames()
{
    std::string names;
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        names += (i == 0 ? "" : ", ") + app::ShowStylesDb::getStyle(i)->getName();
    }
    return names;
}

void apply(const app::ShowStylesDb::StylesIfc& style, compiler::AutoShowParams& params)
{
    compiler::AutoShowParams::Info info = params.getInfo();
    style.copyTo(info);
    params.setInfo(info);
}

} // namespace

bool applyStyle(const std::string& nameOrPath, compiler::AutoShowParams& params, std::string& error)
{
    ensureStylesLoaded();
    if (const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::findStyle(nameOrPath)) {
        apply(*style, params);
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(nameOrPath, ec)) {
        std::string why;
        const std::unique_ptr<app::UserDefinedStyle> style = app::ShowStylesDb::loadStyleFile(nameOrPath, why);
        if (!style) {
            error = "cannot use the style file " + nameOrPath + ": " + why;
            return false;
        }
        apply(*style, params);
        return true;
    }
    error = "no style named '" + nameOrPath + "'; known styles: " + knownStyleNames();
    return false;
}

} // namespace corvala::cli

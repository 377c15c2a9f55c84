/*
 * Resolves a style given on the command line by first looking its name up in the loaded style
 * database, then treating it as a path to a style file, and otherwise failing with a usage error
 * that suggests the nearest name. The database is initialised once per process through a
 * function-local static, and every public entry point calls ensureStylesLoaded first. A found
 * style is applied by copying it into the params' Info and storing that Info back.
 */
#include "app/cli/StyleLookup.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/NearestName.h"
#include "app/styles/ShowStylesDb.h"
#include "app/styles/UserDefinedStyle.h"
#include "base/InputFile.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace corvala::cli {

namespace {

std::vector<std::string> knownStyleNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        names.push_back(app::ShowStylesDb::getStyle(i)->getName());
    }
    return names;
}

// Read-modify-write: the style writes into a copy of the current Info, which then replaces the one
// in params.
void apply(const app::ShowStylesDb::StylesIfc& style, compiler::AutoShowParams& params)
{
    compiler::AutoShowParams::Info info = params.getInfo();
    style.copyTo(info);
    params.setInfo(info);
}

std::string unknownStyle(const std::string& name)
{
    const std::vector<std::string> names = knownStyleNames();
    const std::string nearest = nearestName(name, names);
    std::string message = "no style named '" + name + "'";
    message += nearest.empty() ? "." : "; did you mean '" + nearest + "'?";
    message += " The styles are ('corvala-cli styles' describes them): ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Joins names with commas and a final "and": three names give 'a', 'b' and 'c', and a
        // single name gives just 'a'.
        message += (i == 0 ? "" : (i + 1 == names.size() ? " and " : ", ")) + ("'" + names[i] + "'");
    }
    return message + ".";
}

} // namespace

void ensureStylesLoaded()
{
    // The static's initialiser runs once, even with concurrent callers; its result is ignored, so
    // a failed init is not retried.
    static const bool loaded = app::ShowStylesDb::init(app::ShowStylesDb::getDefaultStylesFolder());
    (void)loaded;
}

base::Result<void> applyStyle(const std::string& nameOrPath, compiler::AutoShowParams& params)
{
    ensureStylesLoaded();
    // Names win over paths: a file whose name matches a style is never read as a file.
    if (const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::findStyle(nameOrPath)) {
        apply(*style, params);
        return {};
    }
    std::error_code ec;
    // Passing ec keeps exists from throwing; an error counts as no such file and leads to the
    // unknown-name message.
    if (std::filesystem::exists(nameOrPath, ec)) {
        // A pipe or device given as a style file is named for what it is.
        if (auto readable = base::InputFile::open(nameOrPath); !readable) {
            return failure(ExitStatus::Failed, readable.error().describe());
        }
        const auto style = app::ShowStylesDb::loadStyleFile(nameOrPath);
        if (!style) {
            return failureAt(ExitStatus::NotCorvala, nameOrPath,
                             "not a style file Corvala can use: " + style.error().message);
        }
        apply(*style.value(), params);
        return {};
    }
    return failure(ExitStatus::Usage, unknownStyle(nameOrPath));
}

// Searches in database order and returns the first match; returns an empty string when no style
// matches.
std::string matchingStyleName(const compiler::AutoShowParams::Info& info)
{
    ensureStylesLoaded();
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::getStyle(i);
        if (style->matches(info)) {
            return style->getName();
        }
    }
    return {};
}

} // namespace corvala::cli

/*
 * Lists every loaded style in database order, either printing a tab-separated line per style as it
 * goes or collecting entries and printing one JSON object at the end. That object holds the styles
 * folder and an array of name, kind, description and, for user styles, file. ensureStylesLoaded
 * runs first, so the database is filled before it is read.
 */
#include "app/cli/StylesCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/ShowDescription.h"
#include "app/cli/ShownText.h"
#include "app/cli/StyleLookup.h"
#include "app/styles/ShowStylesDb.h"
#include "app/styles/UserDefinedStyle.h"

#include <QJsonArray>

#include <cstdio>

namespace corvala::cli {

namespace {

// The user style's file; empty for a built-in style.
std::string fileOf(const app::ShowStylesDb::StylesIfc& style)
{
    // The static_cast relies on isUserDefined meaning the object really is an
    // app::UserDefinedStyle.
    return style.isUserDefined() ? static_cast<const app::UserDefinedStyle&>(style).getPath() : std::string();
}

class StylesCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override
    {
        // The flag only sets m_json; run chooses the output form from it.
        options.addFlag("--json", "one JSON object instead of lines", [this] { m_json = true; });
    }

    // One line a style: its name, where it comes from and its description,
    // separated by tabs.
    CommandResult run() override
    {
        ensureStylesLoaded();
        QJsonArray styles;
        for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
            const app::ShowStylesDb::StylesIfc& style = *app::ShowStylesDb::getStyle(i);
            const std::string kind = style.isUserDefined() ? "user" : "built-in";
            if (m_json) {
                QJsonObject entry{{"name", jsonText(style.getName())},
                                  {"kind", QString::fromStdString(kind)},
                                  {"description", jsonText(style.getDescription())}};
                if (style.isUserDefined()) {
                    // Built-in styles get no "file" key, rather than an empty one.
                    entry["file"] = jsonText(fileOf(style));
                }
                styles.append(entry);
            } else {
                std::printf("%s\t%s\t%s\n", shown(style.getName()).c_str(), kind.c_str(),
                            shown(style.getDescription()).c_str());
            }
        }
        if (m_json) {
            // Printed once after the loop, so --json output is a single JSON document rather than
            // one per style.
            printJson(
                QJsonObject{{"stylesFolder", jsonText(app::ShowStylesDb::getStylesFolder())}, {"styles", styles}});
        }
        return ExitStatus::Success;
    }

private:
    bool m_json = false;
};

} // namespace

std::unique_ptr<Command> makeStylesCommand()
{
    return std::make_unique<StylesCommand>();
}

} // namespace corvala::cli

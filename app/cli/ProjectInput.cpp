/*
 * Decides whether a command's inputs name one project file, and reads such a file into the show a
 * build takes. isProjectInput looks only at extensions. readProjectShow checks that the file is
 * readable, opens it with OpenWrites::Never and converts it with exportProjectFrom.
 */
#include "app/cli/ProjectInput.h"

#include "app/builder/ProjectExport.h"
#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/project/ProjectDoc.h"

#include <filesystem>
#include <strings.h>

namespace corvala::cli {

namespace {

// Only the last extension is compared, ignoring case. "Show.CPJ" counts as a project, but
// "show.cpj.bak" does not, because its extension is .bak.
bool isProjectName(const std::string& path)
{
    return ::strcasecmp(std::filesystem::path(path).extension().string().c_str(), ".cpj") == 0;
}

} // namespace

base::Result<bool> isProjectInput(const std::vector<std::string>& inputs)
{
    // A lone .cpj is a project. A .cpj among two or more inputs makes the whole list a usage
    // error. No .cpj at all means plain inputs.
    if (inputs.size() == 1 && isProjectName(inputs[0])) {
        return true;
    }
    for (const std::string& input : inputs) {
        if (isProjectName(input)) {
            return failureAt(ExitStatus::Usage, input, "a project is shown on its own, without other inputs");
        }
    }
    return false;
}

base::Result<app::ExportProject> readProjectShow(const std::string& path)
{
    if (auto readable = requireReadableFile(path); !readable) {
        return readable.error();
    }
    app::ProjectDoc doc;
    if (const auto opened = doc.OnOpenDocument(path, app::ProjectDoc::OpenWrites::Never); !opened) {
        return failureAt(ExitStatus::NotCorvala, path, "not a Corvala project file: " + opened.error().message);
    }
    return app::exportProjectFrom(doc);
}

} // namespace corvala::cli

#pragma once

#include "app/gui/rules/RecentFileList.h"
#include "app/gui/widgets/UiPrompts.h"
#include "app/project/ProjectDoc.h"

#include <functional>

namespace corvala::gui {

// New, Open, Save, Save As and the recent projects of the one open project. Before
// the project is replaced (or the program ends) a modified project brings the
// question "Save changes to <title>?": Yes saves first, No goes on, Cancel leaves
// everything as it was. Once the answer lets the project go, the replacing hook
// runs (it stops work that belongs to the old project, such as a folder sync).
class DocumentController {
public:
    DocumentController(app::ProjectDoc& doc, UiPrompts& prompts);

    void setReplacingHook(std::function<void()> hook) { m_replacing = std::move(hook); }
    // After New, Open, Save and Save As; the recent list may have changed.
    void setChangedHook(std::function<void()> hook) { m_changed = std::move(hook); }

    // The question; true when the project may go.
    bool saveModified();
    bool newDocument();
    // The chooser, then openDocument.
    bool openWithChooser();
    bool openDocument(const QString& path);
    bool save();
    bool saveAs();

    QString title() const { return QString::fromStdString(m_doc.getTitle()); }
    const RecentFileList& recentFiles() const { return m_recent; }

private:
    void replacing();
    void changed();
    void remember(const QString& path);

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    RecentFileList m_recent;
    std::function<void()> m_replacing;
    std::function<void()> m_changed;
};

} // namespace corvala::gui

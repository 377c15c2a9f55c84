/*
 * Implements the project file commands for one ProjectDoc. Each command that replaces the project
 * first asks saveModified, then calls the replacing hook, then the document. Every path that
 * changes the project or the recent list ends in the changed hook, so the window can refresh. The
 * recent list is read once at construction and written back whenever it changes.
 */
#include "app/gui/widgets/DocumentController.h"

#include "app/gui/rules/FileFilters.h"
#include "app/gui/rules/WindowRules.h"
#include "app/gui/widgets/ChooserFolders.h"
#include "app/project/AppSettings.h"

#include <QFileInfo>

namespace corvala::gui {

DocumentController::DocumentController(app::ProjectDoc& doc, UiPrompts& prompts)
    : m_doc(doc), m_prompts(prompts), m_recent(RecentFileList::read())
{
}

bool DocumentController::saveModified()
{
    if (!m_doc.isModified()) {
        return true;
    }
    switch (m_prompts.ask(QStringLiteral("Corvala!"), saveChangesQuestion(title()), AskButtons::YesNoCancel)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    // Reached only if ask returns something other than the three answers; it is treated like
    // Cancel.
    return false;
}

bool DocumentController::newDocument()
{
    if (!saveModified()) {
        return false;
    }
    replacing();
    // changed runs whether or not the new document was made, because replacing has already run.
    const bool made = m_doc.OnNewDocument();
    changed();
    return made;
}

bool DocumentController::openWithChooser()
{
    const QStringList files = m_prompts.chooseOpenFiles(
        QStringLiteral("Open"),
        chooserStartFolder(ChooserFolder::Projects, app::AppSettings::instance().getLastProjectFolder()),
        projectFileFilter(), FileCount::One);
    // An empty list means no file was chosen. A chosen file that no longer exists is ignored
    // rather than opened.
    if (files.isEmpty() || !QFileInfo::exists(files.first())) {
        return false;
    }
    return openDocument(files.first());
}

bool DocumentController::openDocument(const QString& path)
{
    if (!saveModified()) {
        return false;
    }
    replacing();
    // A file that cannot be read is reported by the document and leaves the
    // current project as it was; it no longer belongs in the recent list.
    if (!m_doc.OnOpenDocument(path.toStdString())) {
        // The failed path is dropped from the recent list and the list is saved at once.
        m_recent.remove(path);
        m_recent.write();
        changed();
        return false;
    }
    remember(path);
    return true;
}

bool DocumentController::save()
{
    if (m_doc.getCurrentPath().empty()) {
        // A project that has never been saved has no path, so Save falls through to Save As.
        return saveAs();
    }
    if (!m_doc.OnSaveDocument(m_doc.getCurrentPath())) {
        return false;
    }
    remember(QString::fromStdString(m_doc.getCurrentPath()));
    return true;
}

bool DocumentController::saveAs()
{
    // The chooser opens in the project's own folder when it has one, and otherwise in the
    // remembered projects folder.
    const QString folder =
        m_doc.getCurrentPath().empty()
            ? chooserStartFolder(ChooserFolder::Projects, app::AppSettings::instance().getLastProjectFolder())
            : QString::fromStdString(m_doc.getCurrentFolder());
    QString path = m_prompts.chooseSaveFile(QStringLiteral("Save As"), folder + QStringLiteral("/") + title(),
                                            projectFileFilter());
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        // A name typed without an extension gets .cpj, so "Holiday" is saved as "Holiday.cpj". A
        // name that has any extension is kept as typed.
        path += QStringLiteral(".cpj");
    }
    if (!m_doc.OnSaveDocument(path.toStdString())) {
        return false;
    }
    // Only Save As updates the remembered projects folder; Save and Open leave it unchanged.
    app::AppSettings::instance().setLastProjectFolderFromPath(path.toStdString());
    remember(path);
    return true;
}

void DocumentController::replacing()
{
    if (m_replacing) {
        m_replacing();
    }
}

void DocumentController::changed()
{
    if (m_changed) {
        m_changed();
    }
}

void DocumentController::remember(const QString& path)
{
    // The path is stored in absolute form, so entries do not depend on the working folder.
    m_recent.add(QFileInfo(path).absoluteFilePath());
    m_recent.write();
    changed();
}

} // namespace corvala::gui

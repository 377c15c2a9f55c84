/*
 * Holds the export wizard's choices and writes each to the settings store when its page is left.
 * The constructor reads the stored kind, quality, install flag and output folder, falling back to
 * the project's folder or home. extension() follows the current kind, so filePageText and browsed
 * reapply it after leaveTypePage changes the kind. leaveFilePage turns the typed text into the
 * output path and stores only its folder.
 */
#include "app/gui/rules/ExportWizardState.h"

#include "app/builder/ShowKindTable.h"
#include "app/project/AppSettings.h"

#include <QDir>

#include <algorithm>

namespace corvala::gui {

namespace {

using app::Setting;

QString asFolder(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

} // namespace

ExportWizardState::ExportWizardState(app::AppSettings& settings, const Project& project, const QString& homeFolder)
    : m_settings(settings)
{
    // The store brings its values into range when it reads them; a kind without a
    // choice on the type page must never reach it, whatever the store holds.
    m_kind = static_cast<Kind>(std::clamp<std::uint32_t>(settings.getDword(Setting::SsType), 0,
                                                         static_cast<std::uint32_t>(app::lastWizardKindCode())));
    // This is the same 10 to 95 range that leavePerfPage enforces.
    m_quality = static_cast<int>(std::clamp<std::uint32_t>(settings.getDword(Setting::SsSize), 10, 95));
    m_install = settings.getFlag(Setting::SsInstall);
    const QString stored = QString::fromStdString(settings.getText(Setting::SsOutputPath));
    // No output folder is stored before the first export: the stored kind is then
    // only the store's default, a show archive, and a newcomer came for a screen saver.
    if (stored.isEmpty() && m_kind == Kind::ArchiveMedia) {
        // The substituted kind is not written to the settings until leaveTypePage stores the
        // page's choice.
        m_kind = Kind::ScreenSaver;
    }
    if (!stored.isEmpty()) {
        m_folder = asFolder(stored);
    } else if (!folderOf(project.path).isEmpty()) {
        m_folder = folderOf(project.path);
    } else {
        m_folder = asFolder(homeFolder);
    }
    const qsizetype dot = project.title.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is kept, so "Trip.cpj" gives "Trip" while ".show" stays whole.
    m_name = dot > 0 ? project.title.left(dot) : project.title;
    m_outputPath = m_folder + m_name + extension();
}

QString ExportWizardState::extension() const
{
    return QString::fromLatin1(app::BuilderTypes::extension(m_kind));
}

void ExportWizardState::leaveTypePage(Kind kind)
{
    m_kind = kind;
    m_settings.setDword(Setting::SsType, static_cast<std::uint32_t>(kind));
}

QString ExportWizardState::filePageText() const
{
    return withExtension(m_outputPath, extension());
}

QString ExportWizardState::browsed(const QString& chosen) const
{
    return withExtension(chosen, extension());
}

bool ExportWizardState::namesFile(const QString& text)
{
    const QString name = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    // A text ending in "/" leaves an empty name and is refused, as are "." and ".." on their own.
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

void ExportWizardState::leaveFilePage(const QString& text)
{
    // A relative text such as "sub/show" lands under the current folder. cleanPath then folds ".."
    // and doubled slashes, and the folder of the result becomes the new m_folder.
    const QString path = QDir::isAbsolutePath(text) ? text : m_folder + text;
    m_outputPath = withExtension(QDir::cleanPath(path), extension());
    m_folder = folderOf(m_outputPath);
    m_settings.setText(Setting::SsOutputPath, m_folder.toStdString());
}

void ExportWizardState::leavePerfPage(int quality)
{
    m_quality = std::clamp(quality, 10, 95);
    m_settings.setDword(Setting::SsSize, static_cast<std::uint32_t>(m_quality));
}

void ExportWizardState::leaveFinishPage(bool install)
{
    m_install = install;
    m_settings.setFlag(Setting::SsInstall, install);
}

QString ExportWizardState::withExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf gives -1 when absent, so a path with no dot, or with a dot only in a folder name
    // like "/a.b/show", gets the extension appended.
    if (dot <= slash) {
        return path + extension;
    }
    if (path.mid(dot).compare(extension, Qt::CaseInsensitive) == 0) {
        return path;
    }
    // For example, "/a/show.txt" with ".abc" becomes "/a/show.abc", while "/a/show.ABC" was
    // returned unchanged above.
    return path.left(dot) + extension;
}

QString ExportWizardState::folderOf(const QString& path)
{
    // With no "/", lastIndexOf gives -1 and the result is empty.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExportWizardState::overwriteQuestion()
{
    return QStringLiteral("You have selected the name of an existing file. Overwrite?");
}

} // namespace corvala::gui

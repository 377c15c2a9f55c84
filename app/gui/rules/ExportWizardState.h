#pragma once

#include "app/builder/BuilderTypes.h"

#include <QString>

namespace corvala::app {
class AppSettings;
}

namespace corvala::gui {

// What the export wizard has chosen so far, and the rules between its pages: the
// kind decides the file's extension, a typed or chosen file name always ends in
// it, and each page's value is written to the settings as soon as the page is
// left, so the next export starts from the last one's choices.
//
// Paths use "/" and a folder always ends in one.
class ExportWizardState {
public:
    using Kind = app::BuilderTypes::ShowKind;

    // The project being exported: its file (empty before its first save) and its
    // title ("Untitled" then).
    struct Project {
        QString path;
        QString title;
    };

    // Starts from the stored keys; the folder is the stored one, else the
    // project's, else home (a program started from a desktop menu may sit in "/").
    ExportWizardState(app::AppSettings& settings, const Project& project, const QString& homeFolder);

    Kind kind() const { return m_kind; }
    int quality() const { return m_quality; }
    bool install() const { return m_install; }
    bool allowExtraction() const { return m_allowExtraction; }
    const QString& folder() const { return m_folder; }
    const QString& name() const { return m_name; }
    QString extension() const;
    const QString& outputPath() const { return m_outputPath; }

    void leaveTypePage(Kind kind);
    // The edit box's text when the file page is shown: the path with the kind's
    // extension.
    QString filePageText() const;
    // A path chosen in the save chooser, with the kind's extension.
    QString browsed(const QString& chosen) const;
    // Whether text names a file at all (not empty, not a folder).
    static bool namesFile(const QString& text);
    // text, taken against the folder when relative and with the kind's extension,
    // becomes the output path; its folder is stored.
    void leaveFilePage(const QString& text);
    void leavePerfPage(int quality);
    void leaveFinishPage(bool install);
    void setAllowExtraction(bool allow) { m_allowExtraction = allow; }

    // path with extension in place of its own (added when it has none); an
    // extension differing only in case is the same one.
    static QString withExtension(const QString& path, const QString& extension);
    // The folder part of path, with its "/".
    static QString folderOf(const QString& path);
    static QString overwriteQuestion();

private:
    app::AppSettings& m_settings;
    Kind m_kind;
    int m_quality;
    bool m_install;
    bool m_allowExtraction = false;
    QString m_folder;
    QString m_name;
    QString m_outputPath;
};

} // namespace corvala::gui

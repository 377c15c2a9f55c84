#include "app/gui/widgets/ProjectWizard.h"

#include "app/gui/widgets/CommandIcons.h"
#include "app/gui/widgets/ProjectWizardPages.h"

#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace corvala::gui {

ProjectWizard::ProjectWizard(app::ProjectDoc& doc, UiPrompts& prompts, std::function<bool()> newProject,
                             QWidget* parent)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("ProjectWizard"));
    setWindowTitle(QStringLiteral("Project Wizard"));
    setWizardStyle(QWizard::ModernStyle);
    // Independent pages keep what the user did when going back, and are loaded
    // from the project only when first shown.
    setOptions(QWizard::HaveFinishButtonOnEarlyPages | QWizard::IndependentPages);
    // The header is as tall as its picture; the audio pages' subtitles need four
    // lines, so the logo sits in a picture of that height.
    QPixmap logo(QSize(100, 80));
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.drawPixmap(2, 24, logoIcon().pixmap(QSize(96, 32)));
    painter.end();
    setPixmap(QWizard::LogoPixmap, logo);

    m_intro = new ProjWizIntroPage(
        std::move(newProject), [this] { return m_finishing; }, this);
    m_folders = new ProjWizAddFoldersPage(doc, prompts, this);
    m_images = new ProjWizAddImagePage(prompts, this);
    m_background = new ProjWizSetBackgroundPage(doc, prompts, this);
    m_audio1 = new ProjWizAudioPage(doc, prompts, 1, this);
    m_audio2 = new ProjWizAudioPage(doc, prompts, 2, this);
    m_style = new ProjWizStylePage(
        doc, [this] { return m_intro->createButton()->isChecked(); }, this);
    setPage(Intro, m_intro);
    setPage(Folders, m_folders);
    setPage(Images, m_images);
    setPage(Background, m_background);
    setPage(Audio1, m_audio1);
    setPage(Audio2, m_audio2);
    setPage(Style, m_style);
    // Every page is a final page as well, which enables Finish beside Next.
    for (const int id : pageIds()) {
        page(id)->setFinalPage(true);
    }
    setStartId(Intro);
    resize(720, 540);
}

// Finish checks the current page like Next does; the first page must then not
// make a new project.
void ProjectWizard::done(int result)
{
    m_finishing = result == QDialog::Accepted;
    QWizard::done(result);
    m_finishing = false;
}

WizardResult ProjectWizard::finishResult() const
{
    WizardResult out;
    const ProjWizPage* pages[] = {m_folders, m_images, m_background, m_audio1, m_audio2, m_style};
    for (const ProjWizPage* page : pages) {
        if (page->wasShown()) {
            page->collect(out);
        }
    }
    return out;
}

} // namespace corvala::gui

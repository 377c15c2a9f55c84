/*
 * Edits the output path that the shared export state holds. The field takes its text from the
 * state when the page is entered, and Next is allowed only while ExportWizardState::namesFile
 * accepts that text. Going forward stores the text, shows the state's final output path and asks
 * before an existing file is replaced.
 */
#include "app/gui/widgets/BuilderWizFilePage.h"

#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvala::gui {

BuilderWizFilePage::BuilderWizFilePage(ExportWizardState& state, UiPrompts& prompts, QWidget* parent)
    : QWizardPage(parent), m_state(state), m_prompts(prompts)
{
    setObjectName(QStringLiteral("BuilderWizFilePage"));
    setTitle(QStringLiteral("File Name"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("id1246"));
    auto* browseButton = new QPushButton(QStringLiteral("Browse..."), this);
    browseButton->setObjectName(QStringLiteral("id1123"));
    row->addWidget(m_path, 1);
    row->addWidget(browseButton);
    layout->addLayout(row);
    layout->addStretch(1);
    // Each change makes the wizard ask isComplete again, so Next follows the text as it is typed.
    connect(m_path, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
}

void BuilderWizFilePage::initializePage()
{
    setSubTitle(filePageSubtitle(m_state.kind()));
    m_path->setText(m_state.filePageText());
}

bool BuilderWizFilePage::isComplete() const
{
    return ExportWizardState::namesFile(m_path->text());
}

void BuilderWizFilePage::browse()
{
    // The dialog starts from the state's browsed form of the field's text, and its result passes
    // through browsed again before it fills the field.
    const QString chosen =
        m_prompts.chooseSaveFile(QStringLiteral("Select File Location"), m_state.browsed(m_path->text()),
                                 QString::fromUtf8(showKindTexts(m_state.kind()).filter), ExistingFile::Allow);
    if (!chosen.isEmpty()) {
        m_path->setText(m_state.browsed(chosen));
    }
}

bool BuilderWizFilePage::validatePage()
{
    m_state.leaveFilePage(m_path->text());
    // The field shows the path the state settled on, so the existence check and the user see the
    // same file.
    m_path->setText(m_state.outputPath());
    if (!QFileInfo::exists(m_state.outputPath())) {
        return true;
    }
    return m_prompts.ask(QStringLiteral("Corvala!"), ExportWizardState::overwriteQuestion(), AskButtons::YesNo) ==
           Answer::Yes;
}

void BuilderWizFilePage::cleanupPage()
{
    // Back keeps only a text that names a file, so an unusable one never replaces the state's
    // path.
    if (ExportWizardState::namesFile(m_path->text())) {
        m_state.leaveFilePage(m_path->text());
    }
}

} // namespace corvala::gui

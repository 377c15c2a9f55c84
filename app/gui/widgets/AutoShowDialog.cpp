/*
 * Builds the Styles pane: five one-button toolbars, a line for custom values, and a splitter
 * holding the style list above the detail pages. A user selection first offers to save the style
 * being left, then copies the newly selected style into the project and refreshes the pages.
 * m_quiet marks selection moves made by the program itself, which apply nothing and ask nothing.
 * Save Style is enabled by showPropertyChanged when the pages edit a selected user style, and
 * disabled by every save, apply, leave and delete. New and Delete reload the list and then select
 * a style, which applies it.
 */
#include "app/gui/widgets/AutoShowDialog.h"

#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/StyleMatch.h"
#include "app/gui/rules/StyleNotices.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/CommandIcons.h"
#include "app/project/ProjectDoc.h"
#include "app/styles/UserDefinedStyle.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvala::gui {

AutoShowDialog::AutoShowDialog(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, AlphaSupport alpha,
                               QWidget* parent)
    : QWidget(parent), m_doc(doc), m_prompts(prompts), m_desktop(desktop)
{
    setObjectName(QStringLiteral("autoShowDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    // Save looks like the window's own Save; New and Delete are drawn tiles, as
    // the style's plain page and trash pictures look disabled when they are not
    // (and the trash the same either way).
    const struct {
        int id;
        const char* text;
        QIcon icon;
    } buttons[] = {
        {ShowStyles, "Show Styles", style()->standardIcon(QStyle::SP_FileDialogListView)},
        {ShowDetails, "Show Details", style()->standardIcon(QStyle::SP_FileDialogDetailedView)},
        {NewStyle, "New Style", glyphIcon(QColor(0x2e, 0x7d, 0x32), QStringLiteral("+"))},
        {DeleteStyle, "Delete Style", glyphIcon(QColor(0xc6, 0x28, 0x28), QStringLiteral("\u2212"))},
        {SaveStyle, "Save Style", commandIcon(cmd::SaveProject, *style())},
    };
    // Each button gets its own toolbar. Its action is stored under its command number and named
    // from it, so New Style becomes "id32823".
    for (const auto& b : buttons) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("styleBar%1").arg(b.id));
        bar->setIconSize(QSize(20, 20));
        auto* a = new QAction(b.icon, QString::fromUtf8(b.text), bar);
        a->setObjectName(QStringLiteral("id%1").arg(b.id));
        a->setToolTip(a->text());
        bar->addAction(a);
        bars->addWidget(bar);
        m_actions[b.id] = a;
    }
    bars->addStretch(1);
    layout->addLayout(bars);
    m_customLine = new QLabel(this);
    m_customLine->setObjectName(QStringLiteral("customValuesLine"));
    m_customLine->setWordWrap(true);
    m_customLine->hide();
    layout->addWidget(m_customLine);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_list = new AutoShowStyleList(m_splitter);
    // The sheet is given this dialog; this is how page edits reach showPropertyChanged.
    m_sheet = new AutoShowPropertySheet(doc, this, alpha, m_splitter);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_sheet);
    // Five styles stay in view at least, so that on a 1366 x 768 screen the
    // pages fit whole.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * 5 + m_list->header()->sizeHint().height() + 4);
    // The pages come first: they take what they need and any height to spare.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The very large second size leaves the list at its minimum height and gives the pages the
    // rest.
    m_splitter->setSizes({m_list->minimumHeight(), QWIDGETSIZE_MAX / 2});
    // Neither pane can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);

    connect(action(ShowStyles), &QAction::triggered, this, [this] { showStyles(); });
    connect(action(ShowDetails), &QAction::triggered, this, [this] { showDetails(); });
    connect(action(NewStyle), &QAction::triggered, this, [this] { newStyle(); });
    connect(action(DeleteStyle), &QAction::triggered, this, [this] { deleteStyle(); });
    connect(action(SaveStyle), &QAction::triggered, this, [this] { saveStyle(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                selectionChanged(selected, deselected);
            });
    connect(m_list, &AutoShowStyleList::deleteRequested, this, [this] { deleteStyle(); });
    connect(m_list, &AutoShowStyleList::styleEdited, this,
            [this](StylesIfc* style, int column, const QString& text) { styleEdited(style, column, text); });
    // Nothing has been edited yet, so there is nothing to save.
    action(SaveStyle)->setEnabled(false);
    updateButtons();
    applyViews();
}

QAction* AutoShowDialog::action(int id) const
{
    // An unknown id gives nullptr; this file asks only for the five command ids.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

AutoShowDialog::StylesIfc* AutoShowDialog::selectedStyle() const
{
    return m_list->selectedStyle();
}

// ---- choosing a style -------------------------------------------------------------

void AutoShowDialog::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The program is moving the selection itself: no save is offered and no style is applied.
    if (m_quiet) {
        return;
    }
    // The style left first, while the project still holds the changes made for it.
    for (const QModelIndex& index : deselected.indexes()) {
        // Whole rows are selected, so each row gives one index per column; checking column 0
        // handles each row once.
        if (index.column() == 0) {
            offerToSave(m_list->styleOf(m_list->topLevelItem(index.row())));
        }
    }
    // Disabled after offerToSave, which reads the flag, and before the new style is applied, so
    // the new selection starts with nothing to save.
    action(SaveStyle)->setEnabled(false);
    for (const QModelIndex& index : selected.indexes()) {
        if (index.column() == 0) {
            apply(m_list->styleOf(m_list->topLevelItem(index.row())));
        }
    }
    // Once the user picks a style, the custom-values line no longer applies.
    if (!selected.isEmpty()) {
        m_customLine->hide();
    }
    updateButtons();
}

void AutoShowDialog::offerToSave(StylesIfc* style)
{
    // The question is asked only for a user style with pending changes.
    if (style == nullptr || !action(SaveStyle)->isEnabled() || !style->isUserDefined()) {
        return;
    }
    // Disabled before asking, so a second call, such as projectReplacing after a selection change,
    // does not ask again.
    action(SaveStyle)->setEnabled(false);
    const QString question = styles_pane::leaveQuestion(QString::fromStdString(style->getName()));
    if (m_prompts.ask(QStringLiteral("Corvala!"), question, AskButtons::YesNo) == Answer::Yes) {
        // Yes writes the project's current values into the style.
        style->setFromInfo(m_doc.getInfo());
        reportSaveFailure(style);
    }
}

void AutoShowDialog::reportSaveFailure(const StylesIfc* style)
{
    // Only user-defined styles report a save result; other styles and successful saves show
    // nothing.
    const auto* user = dynamic_cast<const app::UserDefinedStyle*>(style);
    if (user == nullptr || user->lastSave().ok()) {
        return;
    }
    m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Corvala!"),
                          style_notices::saveFailedText(QString::fromStdString(user->getName()),
                                                        QString::fromStdString(user->getPath()),
                                                        QString::fromStdString(user->lastSave().message())));
}

void AutoShowDialog::apply(StylesIfc* style)
{
    if (style == nullptr) {
        return;
    }
    compiler::AutoShowParams::Info info = m_doc.getInfo();
    // The style's values are written over the project's current info; the rest of the info is
    // kept.
    style->copyTo(info);
    // The document marks itself modified and tells the window, which redraws.
    m_doc.setInfo(info);
    m_sheet->refreshPages();
}

void AutoShowDialog::select(StylesIfc* style)
{
    QTreeWidgetItem* item = m_list->itemOf(style);
    if (item == nullptr) {
        return;
    }
    // This selection is not quiet, so selectionChanged offers to save the previous style and
    // applies this one.
    m_list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollToItem(item);
    m_list->setFocus();
}

void AutoShowDialog::selectMatchingStyle()
{
    m_sheet->refreshPages();
    // The index is the first style in list order that matches the project; the item is null when
    // the style for that index has no row in the list.
    const int index = matchingStyleIndex(m_doc.getInfo(), m_list->order());
    QTreeWidgetItem* item = m_list->itemOf(app::ShowStylesDb::getStyle(index));
    // The quiet flag makes the selection change below apply nothing, so the project keeps its own
    // values.
    m_quiet = true;
    if (item == nullptr) {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    } else {
        m_list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_list->scrollToItem(item);
    }
    m_quiet = false;
    // The line is shown only when it has text.
    const QString line = style_notices::customValuesLine(index);
    m_customLine->setText(line);
    m_customLine->setVisible(!line.isEmpty());
    action(SaveStyle)->setEnabled(false);
    updateButtons();
}

void AutoShowDialog::projectReplacing()
{
    offerToSave(selectedStyle());
    // Disabled again because offerToSave returns early, without disabling, when no user style is
    // selected.
    action(SaveStyle)->setEnabled(false);
}

void AutoShowDialog::showPropertyChanged()
{
    const StylesIfc* style = selectedStyle();
    // Edits made while a built-in style is selected never enable saving.
    if (style != nullptr && style->isUserDefined()) {
        action(SaveStyle)->setEnabled(true);
    }
}

// ---- the user's own styles ----------------------------------------------------------

void AutoShowDialog::newStyle()
{
    const StylesIfc* selected = selectedStyle();
    const QString selectedName = selected == nullptr ? QString() : QString::fromStdString(selected->getName());
    // The new name is derived from the selected style's name, or from none when nothing is
    // selected.
    const QString name = styles_pane::newStyleName(selected == nullptr ? nullptr : &selectedName);
    // The new style takes the project's current values.
    StylesIfc* style = app::ShowStylesDb::createUserStyle(name.toStdString(), m_doc.getInfo());
    m_list->reload();
    select(style);
    // This reports if the new style's first save failed.
    reportSaveFailure(style);
}

void AutoShowDialog::deleteStyle()
{
    // Only user-defined styles can be deleted; for a built-in style or no selection nothing
    // happens.
    auto* style = dynamic_cast<app::UserDefinedStyle*>(selectedStyle());
    if (style == nullptr) {
        return;
    }
    // A deleted style has nothing left to save.
    action(SaveStyle)->setEnabled(false);
    const QString path = QString::fromStdString(style->getPath());
    // A style with no file skips the trash step.
    if (!path.isEmpty()) {
        QString error;
        if (!m_desktop.moveToTrash(path, error)) {
            m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Corvala!"),
                                  QStringLiteral("The style '%1' could not be deleted: %2")
                                      .arg(QString::fromStdString(style->getName()), error));
            // If moving the file to the trash fails, the style stays in the list and in the
            // database.
            return;
        }
    }
    // The row is read before the reload, as the item is gone afterwards.
    const int row = m_list->indexOfTopLevelItem(m_list->itemOf(style));
    // The file is in the trash; the database must not look for it again.
    style->setPath(std::string());
    // Quiet, so clearing the selection does not offer to save the style being deleted.
    m_quiet = true;
    m_list->clearSelection();
    app::ShowStylesDb::deleteUserStyle(style);
    m_list->reload();
    m_quiet = false;
    // A negative result leaves nothing selected, for example after the last style was deleted.
    const int next = styles_pane::rowAfterDelete(row, m_list->topLevelItemCount());
    if (next >= 0) {
        // select applies the next style to the project.
        select(m_list->styleOf(m_list->topLevelItem(next)));
    }
    updateButtons();
}

void AutoShowDialog::saveStyle()
{
    action(SaveStyle)->setEnabled(false);
    StylesIfc* style = selectedStyle();
    if (style != nullptr && style->isUserDefined()) {
        style->setFromInfo(m_doc.getInfo());
        reportSaveFailure(style);
    }
}

void AutoShowDialog::styleEdited(StylesIfc* style, int column, const QString& text)
{
    if (style == nullptr || !style->isUserDefined()) {
        return;
    }
    // An empty text leaves the name or description unchanged.
    if (!text.isEmpty()) {
        if (column == 0) {
            style->rename(text.toStdString());
        } else {
            style->setDescription(text.toStdString());
        }
        reportSaveFailure(style);
    }
}

// ---- buttons and views ---------------------------------------------------------------

void AutoShowDialog::updateButtons()
{
    const StylesIfc* style = selectedStyle();
    // Only user-defined styles can be deleted, so Delete follows the selection.
    action(DeleteStyle)->setEnabled(style != nullptr && style->isUserDefined());
}

void AutoShowDialog::showStyles()
{
    m_views = styles_pane::showStyles(m_views);
    applyViews();
}

void AutoShowDialog::showDetails()
{
    m_views = styles_pane::showDetails(m_views);
    applyViews();
}

void AutoShowDialog::applyViews()
{
    m_list->setVisible(m_views.list);
    m_sheet->setVisible(m_views.details);
    // Each view button is enabled according to the styles_pane rules for the new views.
    action(ShowStyles)->setEnabled(styles_pane::showStylesEnabled(m_views));
    action(ShowDetails)->setEnabled(styles_pane::showDetailsEnabled(m_views));
}

} // namespace corvala::gui

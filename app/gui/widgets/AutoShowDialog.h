#pragma once

#include "app/gui/rules/EffectBoxRule.h"
#include "app/gui/rules/StylesPaneRules.h"
#include "app/gui/widgets/AutoShowPropertyChangeIfc.h"
#include "app/gui/widgets/UiPrompts.h"
#include "app/styles/ShowStylesDb.h"

#include <QWidget>

#include <map>

class QAction;
class QItemSelection;
class QLabel;
class QSplitter;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class AutoShowPropertySheet;
class AutoShowStyleList;

// The content of the "Styles" pane: five one-button bars, the style list and the
// show detail pages. Choosing a style copies its values into the project; the
// pages edit them; New, Delete and Save Style make, remove and update the user's
// own styles.
//
// Save Style is enabled exactly while the project holds changes made on the
// pages since the selected user style was applied or saved. Those changes are
// offered for saving (the leave question) when the selection moves away, and
// before the project is replaced, while the project still holds them: asked
// afterwards, a Yes would write the next project's values into the style.
class AutoShowDialog : public QWidget, public AutoShowPropertyChangeIfc {
public:
    using StylesIfc = app::ShowStylesDb::StylesIfc;

    // The commands of the five one-button bars (their actions' objectNames are
    // "id" and the number).
    enum Command : int {
        ShowStyles = 32809,
        ShowDetails = 32810,
        NewStyle = 32823,
        DeleteStyle = 32824,
        SaveStyle = 32825,
    };

    AutoShowDialog(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, AlphaSupport alpha,
                   QWidget* parent);

    // After a project was opened or created: loads the pages and selects the
    // first style in list order that the project holds, without applying it (the
    // project keeps its values and stays unmodified).
    void selectMatchingStyle();
    // Before the project is replaced or rewritten by the wizard, and before the
    // program ends: the last moments the project still holds the changes.
    void projectReplacing();

    QAction* action(int id) const;
    AutoShowStyleList* styleList() const { return m_list; }
    AutoShowPropertySheet* sheet() const { return m_sheet; }
    styles_pane::Views views() const { return m_views; }
    StylesIfc* selectedStyle() const;

    void newStyle();
    void deleteStyle();
    void saveStyle();
    void showStyles();
    void showDetails();

    // AutoShowPropertyChangeIfc
    void showPropertyChanged() override;

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void offerToSave(StylesIfc* style);
    void reportSaveFailure(const StylesIfc* style);
    void apply(StylesIfc* style);
    void select(StylesIfc* style);
    void styleEdited(StylesIfc* style, int column, const QString& text);
    void updateButtons();
    void applyViews();

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    DesktopActions& m_desktop;
    std::map<int, QAction*> m_actions;
    QLabel* m_customLine = nullptr;
    AutoShowStyleList* m_list = nullptr;
    AutoShowPropertySheet* m_sheet = nullptr;
    QSplitter* m_splitter = nullptr;
    styles_pane::Views m_views;
    // Set while the program moves the selection without applying a style.
    bool m_quiet = false;
};

} // namespace corvala::gui

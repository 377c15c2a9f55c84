/*
 * Shows one HTML help file beside Contents, Index and Search tabs. load() reads the file into the
 * browser and splits it into sections, each starting at a heading of level 1 to 3 and collecting
 * the text of the blocks after it. Both lists show these headings. Search matches a word against
 * section text, and choosing any listed heading calls goTo(), which scrolls the browser to that
 * heading.
 */
#include "app/gui/widgets/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace corvala::gui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Corvala! Help"));
    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_index = new QListWidget(this);
    m_index->setObjectName(QStringLiteral("helpIndex"));
    // Contents keeps document order while Index sorts the same headings alphabetically.
    m_index->setSortingEnabled(true);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("helpQuery"));
    m_query->setPlaceholderText(QStringLiteral("Word to search for"));
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("helpResults"));
    auto* searchPage = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(m_query);
    searchLayout->addWidget(m_results, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_contents, QStringLiteral("Contents"));
    m_tabs->addTab(m_index, QStringLiteral("Index"));
    m_tabs->addTab(searchPage, QStringLiteral("Search"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    // External links go to the system browser; in-document links stay here.
    m_browser->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 560});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(820, 560);

    for (QListWidget* list : {m_contents, m_index, m_results}) {
        // Both signals lead to goTo(), so a click that also activates an item scrolls twice to the
        // same place.
        connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { goTo(item->text()); });
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { goTo(item->text()); });
    }
    // Each Return replaces the result list.
    connect(m_query, &QLineEdit::returnPressed, this, [this] {
        m_results->clear();
        m_results->addItems(search(m_query->text()));
    });
}

bool HelpWindow::load(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file returns false and leaves the current page and lists as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Relative images and links in the page resolve against the file's own folder.
    m_browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    m_browser->setHtml(QString::fromUtf8(file.readAll()));
    m_sections.clear();
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() >= 1 && block.blockFormat().headingLevel() <= 3) {
            // The section's text starts with its heading, so a search word in a heading finds that
            // section.
            m_sections.push_back({block.text(), block.position(), block.text()});
        } else if (!m_sections.empty()) {
            m_sections.back().text += QLatin1Char('\n') + block.text();
        }
    }
    m_contents->clear();
    m_index->clear();
    for (const Section& s : m_sections) {
        m_contents->addItem(s.heading);
        m_index->addItem(s.heading);
    }
    return true;
}

QStringList HelpWindow::contents() const
{
    QStringList headings;
    for (const Section& s : m_sections) {
        headings << s.heading;
    }
    return headings;
}

QStringList HelpWindow::search(const QString& text)
{
    QStringList found;
    // A blank or all-space query finds nothing.
    const QString word = text.trimmed();
    if (word.isEmpty()) {
        return found;
    }
    for (const Section& s : m_sections) {
        if (s.text.contains(word, Qt::CaseInsensitive)) {
            found << s.heading;
        }
    }
    return found;
}

void HelpWindow::showTab(Tab tab)
{
    // The enum value is used as the tab index, so it must match the order the tabs were added:
    // Contents 0, Index 1, Search 2.
    m_tabs->setCurrentIndex(static_cast<int>(tab));
    if (tab == Tab::Search) {
        m_query->setFocus();
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::goTo(const QString& heading)
{
    for (const Section& s : m_sections) {
        // With repeated headings the first one wins.
        if (s.heading == heading) {
            QTextCursor cursor(m_browser->document());
            cursor.setPosition(s.position);
            m_browser->setTextCursor(cursor);
            // Scroll so the heading is at the top, not merely visible.
            m_browser->moveCursor(QTextCursor::End);
            m_browser->setTextCursor(cursor);
            m_browser->ensureCursorVisible();
            return;
        }
    }
}

} // namespace corvala::gui

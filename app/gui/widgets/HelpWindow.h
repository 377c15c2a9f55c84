#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace corvala::gui {

// The user guide: an HTML page from the data folder in a small window with its
// contents (the headings in order), an index (the headings A to Z) and a search
// (the sections that mention a word). Modeless; links to the web open outside.
class HelpWindow : public QWidget {
public:
    enum class Tab { Contents, Index, Search };

    explicit HelpWindow(QWidget* parent = nullptr);

    // False when the guide cannot be read.
    bool load(const QString& fileName);
    void showTab(Tab tab);
    // The headings of the sections that mention text, in order.
    QStringList search(const QString& text);
    QStringList contents() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    struct Section {
        QString heading;
        int position; // of the heading in the document
        QString text;
    };

    void goTo(const QString& heading);

    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contents = nullptr;
    QListWidget* m_index = nullptr;
    QLineEdit* m_query = nullptr;
    QListWidget* m_results = nullptr;
    QTextBrowser* m_browser = nullptr;
    std::vector<Section> m_sections;
};

} // namespace corvala::gui

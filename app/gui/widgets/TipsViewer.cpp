/*
 * Shows one tip at a time from Tips.txt in the data folder. The position lives in AppSettings'
 * next-tip value, not in the dialog: showNext and showPrevious read it, let TipsBook move it and
 * store it again, and updateButtons asks TipsBook whether that stored value allows going back.
 * open reloads the file on each call and shows the dialog without waiting for it.
 */
#include "app/gui/widgets/TipsViewer.h"

#include "app/project/AppSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvala::gui {

// Uses the stored install path when one is set, otherwise the process's current directory.
QString dataFolder()
{
    const QString stored = QString::fromStdString(app::AppSettings::instance().getInstPath());
    return stored.isEmpty() ? QDir::currentPath() : stored;
}

TipsViewer::TipsViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id296"));
    setWindowTitle(QStringLiteral("Corvala! Tips"));
    setModal(false);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("tipText"));
    // The text area gets a fixed white base and black text instead of the palette it would
    // inherit.
    QPalette white = m_text->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    m_text->setPalette(white);
    m_startup = new QCheckBox(QStringLiteral("Show this window each time Corvala! starts"), this);
    m_startup->setObjectName(QStringLiteral("startTip"));
    m_previous = new QPushButton(QStringLiteral("Previous Tip"), this);
    m_previous->setObjectName(QStringLiteral("previousTip"));
    m_next = new QPushButton(QStringLiteral("Next Tip"), this);
    m_next->setObjectName(QStringLiteral("nextTip"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeTips"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_startup, 1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(520, 240);

    connect(m_next, &QPushButton::clicked, this, [this] { showNext(); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPrevious(); });
    connect(close, &QPushButton::clicked, this, [this] { closeAndStore(); });
}

void TipsViewer::open()
{
    m_book = TipsBook::load(dataFolder() + QStringLiteral("/Tips.txt"));
    m_startup->setChecked(app::AppSettings::instance().getStartTip());
    // With an empty book the fixed message stays, and updateButtons then disables both tip
    // buttons.
    if (m_book.isEmpty()) {
        m_text->setPlainText(QStringLiteral("Tips unavailable"));
    } else {
        showNext();
    }
    updateButtons();
    show();
    raise();
}

QString TipsViewer::currentTip() const
{
    return m_text->toPlainText();
}

void TipsViewer::showNext()
{
    // next goes to TipsBook::next, and whatever it holds afterwards is stored, so the following
    // call or the next start continues from there.
    auto next = static_cast<std::uint32_t>(app::AppSettings::instance().getNextTip());
    m_text->setPlainText(m_book.next(next));
    app::AppSettings::instance().setNextTip(static_cast<int>(next));
    updateButtons();
}

void TipsViewer::showPrevious()
{
    auto next = static_cast<std::uint32_t>(app::AppSettings::instance().getNextTip());
    const QString tip = m_book.previous(next);
    // An empty result leaves both the text and the stored position unchanged.
    if (!tip.isEmpty()) {
        m_text->setPlainText(tip);
        app::AppSettings::instance().setNextTip(static_cast<int>(next));
    }
    updateButtons();
}

void TipsViewer::updateButtons()
{
    const bool any = !m_book.isEmpty();
    m_next->setEnabled(any);
    m_previous->setEnabled(any &&
                           TipsBook::canGoBack(static_cast<std::uint32_t>(app::AppSettings::instance().getNextTip())));
}

void TipsViewer::closeAndStore()
{
    // The start-up check box is stored only here, on the Close button.
    app::AppSettings::instance().setStartTip(m_startup->isChecked());
    close();
}

} // namespace corvala::gui

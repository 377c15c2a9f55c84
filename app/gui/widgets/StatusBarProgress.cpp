/*
 * Puts a label and a progress bar into the status bar while a long task runs, hiding the message
 * pane meanwhile and showing it again on destruction. setTotal, step and setDone move the bar;
 * repaintEvery paints it without waiting for the event loop.
 */
#include "app/gui/widgets/StatusBarProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace corvala::gui {

StatusBarProgress::StatusBarProgress(QStatusBar& bar, QWidget* messagePane, const QString& label, const QString& name)
    : m_statusBar(&bar)
{
    m_widget = new QWidget(&bar);
    m_widget->setObjectName(name);
    auto* layout = new QHBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, m_widget));
    m_progressBar = new QProgressBar(m_widget);
    m_progressBar->setObjectName(name + QStringLiteral("Bar"));
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar, 1);
    // A pane something else has hidden stays hidden afterwards.
    if (messagePane != nullptr && !messagePane->isHidden()) {
        messagePane->hide();
        m_hiddenPane = messagePane;
    }
    // Index 0 with stretch 1 puts it at the left, in the room the message pane leaves.
    bar.insertWidget(0, m_widget, 1);
    m_widget->show();
}

StatusBarProgress::~StatusBarProgress()
{
    // The guarded pointers are null once the bar has deleted the widget, so nothing is removed or
    // deleted twice.
    if (m_widget != nullptr) {
        if (m_statusBar != nullptr) {
            m_statusBar->removeWidget(m_widget);
        }
        delete m_widget;
    }
    if (m_hiddenPane != nullptr) {
        m_hiddenPane->show();
    }
}

void StatusBarProgress::setTotal(int total)
{
    if (m_progressBar != nullptr) {
        m_progressBar->setRange(0, total);
        m_progressBar->setValue(0);
    }
}

void StatusBarProgress::setDone(int done)
{
    if (m_progressBar != nullptr) {
        // Capped at the maximum, so extra steps leave the bar full.
        m_progressBar->setValue(std::min(done, m_progressBar->maximum()));
    }
}

void StatusBarProgress::repaintEvery(int parts)
{
    // Example: range 200 and parts 4 give a stride of 50, repainting at 0, 50, 100, 150 and 200;
    // range 3 and parts 10 give 3 / 10 = 0, raised to 1, so every value repaints.
    if (m_widget != nullptr && m_progressBar != nullptr &&
        m_progressBar->value() % std::max(1, m_progressBar->maximum() / std::max(parts, 1)) == 0) {
        m_widget->repaint();
    }
}

void StatusBarProgress::step()
{
    if (m_progressBar != nullptr) {
        setDone(m_progressBar->value() + 1);
    }
}

} // namespace corvala::gui

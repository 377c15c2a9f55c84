#pragma once

#include <QPointer>
#include <QString>

class QProgressBar;
class QStatusBar;
class QWidget;

namespace corvala::gui {

// A label and a progress bar in the status bar, in the place of its message pane
// while they show ("Updating:" during a synchronisation, "Building ...:" during an
// export). Destroying it takes them out of the bar and shows the pane again, when
// it was this that hid it. The widgets belong to the status bar: whichever of the
// two goes first, nothing is deleted twice.
class StatusBarProgress {
public:
    StatusBarProgress(QStatusBar& bar, QWidget* messagePane, const QString& label, const QString& name);
    ~StatusBarProgress();
    StatusBarProgress(const StatusBarProgress&) = delete;
    StatusBarProgress& operator=(const StatusBarProgress&) = delete;

    void setTotal(int total);
    void setDone(int done);
    void step();
    // Painted at once, without the event loop, when the bar has moved on by one of
    // parts equal parts of its range.
    void repaintEvery(int parts);

private:
    QPointer<QStatusBar> m_statusBar;
    QPointer<QWidget> m_widget;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QWidget> m_hiddenPane;
};

} // namespace corvala::gui

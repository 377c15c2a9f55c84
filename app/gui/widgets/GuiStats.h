#pragma once

#include "app/gui/widgets/PreviewDirector.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QTimer;
class QWidget;

namespace corvala::gui {

// The figures a user feels, measured when CORVALA_GUI_STATS=1 and printed at
// exit (never checked by tests): start to the first paint of the main window, the
// opening of a project to the first paint after it, how late a 5 ms probe timer
// fires after that first paint (the longest stall of the event loop and its 99th
// percentile), Play to the first frame of the preview, how long Stop takes, the
// preview's frame figures, and peak memory. CORVALA_GUI_QUIT_MS=N closes the window N ms after its first paint, so
// a benchmark run ends by itself; CORVALA_GUI_PLAY_MS=N presses Play N ms after
// the first paint and CORVALA_GUI_STOP_MS=N presses Stop N ms after Play (the
// benchmark and the screenshots of a playing preview use them).
class GuiStats : public QObject {
public:
    // Null unless the environment asks for figures or an automatic end.
    static GuiStats* fromEnvironment(QWidget* window, const QElapsedTimer& sinceStart);

    void openStarted();
    // Every shown cell of the opened project has its thumbnail (the first time counts).
    void screenfulShown();
    // Thumbnails made and the seconds the makers were busy, asked at exit.
    void setThumbnailFigures(std::function<std::pair<int, double>()> figures) { m_thumbnails = std::move(figures); }
    void print() const;
    // The commands CORVALA_GUI_PLAY_MS and CORVALA_GUI_STOP_MS press.
    void drivePreview(QAction* play, QAction* stop);
    void playFirstFrame(qint64 playToFirstFrameMs);
    void previewStopped(const PreviewFigures& figures);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GuiStats(QWidget* window, const QElapsedTimer& sinceStart, bool report, int quitMs);
    void probe();
    void pressPlay();
    void pressStop();

    QWidget* m_window;
    QElapsedTimer m_sinceStart;
    bool m_report;
    int m_quitMs;
    int m_playMs = 0;
    int m_stopMs = 0;
    QAction* m_play = nullptr;
    QAction* m_stop = nullptr;
    qint64 m_firstFrameMs = -1;
    qint64 m_stopTookMs = -1;
    PreviewFigures m_figures;
    qint64 m_firstPaintMs = -1;
    qint64 m_openStartMs = -1;
    qint64 m_openMs = -1;
    qint64 m_screenfulMs = -1;
    std::function<std::pair<int, double>()> m_thumbnails;
    QTimer* m_probe = nullptr;
    QElapsedTimer m_lastProbe;
    std::vector<double> m_lateness;
    // The probe's lateness from the preview's first frame to its stop: what a
    // click or a key waits for while the show plays in the pane.
    std::vector<double> m_previewLateness;
    bool m_previewing = false;
};

} // namespace corvala::gui

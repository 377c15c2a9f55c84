#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QTimer;
class QWidget;

namespace corvala::gui {

// The figures a user feels, measured when CORVALA_GUI_STATS=1 and printed at
// exit (never checked by tests): start to the first paint of the main window, the
// opening of a project to the first paint after it, how late a 5 ms probe timer
// fires after that first paint (the longest stall of the event loop and its 99th
// percentile), and peak memory. CORVALA_GUI_QUIT_MS=N closes the window N ms after its first paint, so
// a benchmark run ends by itself.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GuiStats(QWidget* window, const QElapsedTimer& sinceStart, bool report, int quitMs);
    void probe();

    QWidget* m_window;
    QElapsedTimer m_sinceStart;
    bool m_report;
    int m_quitMs;
    qint64 m_firstPaintMs = -1;
    qint64 m_openStartMs = -1;
    qint64 m_openMs = -1;
    qint64 m_screenfulMs = -1;
    std::function<std::pair<int, double>()> m_thumbnails;
    QTimer* m_probe = nullptr;
    QElapsedTimer m_lastProbe;
    std::vector<double> m_lateness;
};

} // namespace corvala::gui

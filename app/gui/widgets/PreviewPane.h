#pragma once

#include "app/gui/rules/PreviewEnabling.h"
#include "engine/script/Rect.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace corvala::gui {

class ShowSurface;
class ViewportBar;

// What the pane shows of the project's stage while no show plays.
struct PreviewStage {
    QSize size{1280, 720};
    script::Rect viewportPct{0, 0, 10000, 10000}; // hundredths of a percent of the stage
    script::Rect viewportPixels{0, 0, 1280, 720};
    int marginLeft = 20, marginTop = 20, marginRight = 20, marginBottom = 20;
    std::uint32_t backgroundColor = 0; // 0x00BBGGRR
};

// The show view's surface: the window colour around the stage's picture with its
// drop shadow, and the two viewport controls above and left of the picture. The
// picture itself is a show surface placed exactly on it, into which the preview
// camera draws; where no camera can draw into a window, the surface is hidden and
// the pane draws the stage plainly instead: its background colour, the viewport in
// white, the margins dotted, and a line that says why. It also takes the files
// dropped from the desktop (a project to open or a background picture).
class PreviewPane : public QWidget {
public:
    enum class ViewportControls { Shown, Hidden };

    using DropHandler = std::function<void(const QStringList&)>;
    // A viewport the user dragged the controls to, in hundredths of a percent.
    using ViewportHandler = std::function<void(const script::Rect&)>;

    explicit PreviewPane(DropHandler onDrop, QWidget* parent = nullptr);
    void setViewportHandler(ViewportHandler onViewport) { m_onViewport = std::move(onViewport); }
    void setStage(const PreviewStage& stage);
    void setViewportControls(ViewportControls controls);
    // Whether a camera can draw into the pane; when not, the stage says so.
    void setDisplayMode(DisplayMode display);
    // Where the stage's picture lies in the pane; empty when the pane is too small.
    QRect destinationRect() const;
    // The camera's surface, on the destination rectangle.
    ShowSurface& surface() const { return *m_surface; }
    // Told after the stage changed, so the camera draws its picture again.
    void setStageChangedHandler(std::function<void()> handler) { m_onStageChanged = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutBars();
    void placeSurface(const QRect& destination);
    void barDragged(const ViewportBar& bar, int boundary);

    DropHandler m_onDrop;
    ViewportHandler m_onViewport;
    std::function<void()> m_onStageChanged;
    PreviewStage m_stage;
    ViewportControls m_controls = ViewportControls::Shown;
    DisplayMode m_display = DisplayMode::WindowedCompatible;
    ViewportBar* m_verticalBar;
    ViewportBar* m_horizontalBar;
    ShowSurface* m_surface;
    double m_horizontalOverhang = 0.0;
    double m_verticalOverhang = 0.0;
};

} // namespace corvala::gui

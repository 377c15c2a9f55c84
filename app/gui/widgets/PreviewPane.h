#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace corvala::gui {

// The show view's surface. Until the preview arrives it paints the window colour
// around an empty stage of the show's shape; it already takes the files dropped
// from the desktop (a project to open or a background picture).
class PreviewPane : public QWidget {
public:
    using DropHandler = std::function<void(const QStringList&)>;

    explicit PreviewPane(DropHandler onDrop, QWidget* parent = nullptr);
    void setStageSize(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DropHandler m_onDrop;
    QSize m_stage{1280, 720};
};

} // namespace corvala::gui

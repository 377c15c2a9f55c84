#include "app/gui/widgets/PreviewPane.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace corvala::gui {

PreviewPane::PreviewPane(DropHandler onDrop, QWidget* parent) : QWidget(parent), m_onDrop(std::move(onDrop))
{
    setObjectName(QStringLiteral("showView"));
    setAcceptDrops(true);
    setMinimumSize(160, 120);
}

void PreviewPane::setStageSize(QSize size)
{
    if (size.isValid() && size != m_stage) {
        m_stage = size;
        update();
    }
}

void PreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QSize fitted = m_stage.scaled(size() * 9 / 10, Qt::KeepAspectRatio);
    QRect stage(QPoint(0, 0), fitted);
    stage.moveCenter(rect().center());
    painter.fillRect(stage.translated(4, 4), palette().shadow());
    painter.fillRect(stage, Qt::black);
}

void PreviewPane::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void PreviewPane::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    if (!paths.isEmpty() && m_onDrop) {
        m_onDrop(paths);
    }
}

} // namespace corvala::gui

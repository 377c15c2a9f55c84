#pragma once

#include "app/gui/rules/SegmentBarModel.h"

#include <QWidget>

#include <vector>

namespace corvala::gui {

// A horizontal bar of coloured segments whose boundaries the user drags (the
// Timing page's two bars). The arithmetic is SegmentBarModel's; the widget paints
// it, maps the mouse and reports the drag.
class SegmentBar : public QWidget {
    Q_OBJECT
public:
    // Colours as RGB.
    SegmentBar(const std::vector<QColor>& colours, QWidget* parent);

    void setValues(const std::vector<int>& values);
    std::vector<int> values() const { return m_model.values(); }
    const SegmentBarModel& model() const { return m_model; }
    QSize sizeHint() const override { return {300, 22}; }
    QSize minimumSizeHint() const override { return {120, 18}; }

signals:
    // After every move of a drag.
    void segmentsChanging();
    // The drag ended.
    void segmentsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int along(const QMouseEvent* event) const;

    SegmentBarModel m_model;
};

} // namespace corvala::gui

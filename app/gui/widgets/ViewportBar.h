#pragma once

#include "app/gui/rules/PercentageBar.h"

#include <QWidget>

#include <array>

namespace corvala::gui {

// One viewport control (CPercentageCtrl2) of the preview pane: a bordered bar of
// three segments whose inner boundaries the user drags. The arithmetic lives in
// PercentageBar; this widget paints it, maps the mouse onto it and tells the pane.
class ViewportBar : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { Horizontal, Vertical };

    ViewportBar(Orientation orientation, int id, QWidget* parent);

    // Moves the bar; its length for the mouse follows at once, shown or not.
    void place(const QRect& geometry);
    // The three segments before, inside and after the viewport.
    void setSegments(const std::array<int, 3>& values);
    const PercentageBar& bar() const { return m_bar; }
    Orientation orientation() const { return m_orientation; }

signals:
    // A boundary moved; sent after every mouse move of a drag.
    void percentageChanging(int boundary);
    // The drag of a boundary ended.
    void percentageChanged(int boundary);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int along(const QPointF& position) const;
    void updateLength();
    void showSizingCursor(bool shown);

    Orientation m_orientation;
    PercentageBar m_bar;
};

} // namespace corvala::gui

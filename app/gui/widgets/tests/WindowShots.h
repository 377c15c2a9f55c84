#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstdio>

// For the programs that photograph windows under the screenshot scripts' X
// server: what the server really shows, not a render of the widget, so the
// window manager's frame and any late repaint are in the picture.
namespace corvala::gui::testing {

// Lets the window system and the program's timers run for a while, so that
// what was just shown or changed has been painted.
inline void settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Saves what the screen shows in area as path (a PNG) and says so on standard
// output, or that it could not.
inline bool shootArea(const QString& path, const QRect& area)
{
    const QPixmap pixels =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = pixels.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// A window with its frame, or a widget inside one, as folder/name.png, once
// settleMs have let it paint.
inline bool shootWidget(QWidget& widget, const QString& folder, const char* name, int settleMs)
{
    settle(settleMs);
    const QRect area = widget.isWindow() ? widget.frameGeometry() : QRect(widget.mapToGlobal(QPoint()), widget.size());
    return shootArea(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"), area);
}

} // namespace corvala::gui::testing

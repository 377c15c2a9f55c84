#include "app/gui/widgets/ShowSurface.h"

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

#include <X11/Xlib.h>

#include <cstring>

namespace corvala::gui {

namespace {

// The cameras' own connection to the X server Qt talks to, opened with the first
// native surface and closed with the last; null when there is no X server.
std::shared_ptr<Display> cameraConnection()
{
    static std::weak_ptr<Display> shared;
    if (std::shared_ptr<Display> open = shared.lock()) {
        return open;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return nullptr;
    }
    Display* display = render::openX11Display(DisplayString(x11->display()));
    if (display == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Display> connection(display, [](Display* d) {
        render::RenderEngine::forgetX11Display(d);
        XCloseDisplay(d);
    });
    shared = connection;
    return connection;
}

} // namespace

// The surface as the camera sees it: its size in device pixels, and the native
// window on the cameras' connection (none for a read-back surface).
class ShowSurface::CameraWindow final : public render::ScreenWindow {
public:
    CameraWindow(ShowSurface& widget, std::shared_ptr<Display> connection)
        : m_widget(widget), m_connection(std::move(connection))
    {
    }
    script::Rect getClientRect() const override
    {
        const qreal ratio = m_widget.devicePixelRatioF();
        return script::Rect{0, 0, qRound(m_widget.width() * ratio), qRound(m_widget.height() * ratio)};
    }
    Display* getNativeDisplay() const override { return m_connection.get(); }
    ::Window getNativeWindow() const override
    {
        return m_connection ? static_cast<::Window>(m_widget.effectiveWinId()) : 0;
    }

private:
    ShowSurface& m_widget;
    std::shared_ptr<Display> m_connection;
};

ShowSurface::ShowSurface(QWidget* parent) : QWidget(parent), m_kind(Kind::ReadBack)
{
    setObjectName(QStringLiteral("showSurface"));
    std::shared_ptr<Display> connection;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        connection = cameraConnection();
    }
    if (connection) {
        m_kind = Kind::Native;
        // A native child makes its parents native, and without this every sibling
        // of theirs as well: docks and toolbars would become X windows for nothing.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    m_window = std::make_unique<CameraWindow>(*this, std::move(connection));
}

ShowSurface::~ShowSurface() = default;

render::ScreenWindow& ShowSurface::screenWindow()
{
    if (m_kind == Kind::Native) {
        winId(); // the X window exists from here on
    }
    return *m_window;
}

void ShowSurface::framePresented(render::D3DScreenCamera& camera)
{
    if (m_kind != Kind::ReadBack) {
        return;
    }
    render::PixelBuffer pixels;
    if (!camera.readWindowPixels(pixels) || pixels.empty()) {
        return;
    }
    if (m_image.width() != pixels.width || m_image.height() != pixels.height) {
        m_image = QImage(pixels.width, pixels.height, QImage::Format_RGBA8888);
    }
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(m_image.scanLine(y), pixels.rgba.data() + row * static_cast<std::size_t>(y), row);
    }
    m_image.setDevicePixelRatio(devicePixelRatioF());
    update();
}

QPaintEngine* ShowSurface::paintEngine() const
{
    // GL owns a native surface's pixels: Qt must not paint over them.
    return m_kind == Kind::Native ? nullptr : QWidget::paintEngine();
}

void ShowSurface::paintEvent(QPaintEvent*)
{
    if (m_kind == Kind::Native) {
        if (m_redraw) {
            m_redraw();
        }
        return;
    }
    if (!m_image.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_image);
    }
}

void ShowSurface::resizeEvent(QResizeEvent*)
{
    if (m_kind == Kind::Native) {
        // Qt resized the window on its own connection: the server must have done so
        // before GL, on the cameras' connection, sizes the next frame by it.
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            XSync(x11->display(), False);
        }
    }
    if (m_redraw) {
        m_redraw();
    }
}

} // namespace corvala::gui

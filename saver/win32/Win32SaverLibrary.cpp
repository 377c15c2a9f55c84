/*
 * Runs a saver session on Windows. createWindow registers one window class, makes a full-screen,
 * preview-child or windowed window and attaches it to the player's window. loop then waits for
 * messages or the next timer tick. Window messages reach the static windowProcedure, which finds
 * this object through the window's user data and hands them to handle, where they become
 * SaverMessages sent through route. route, closeWindow and the message handlers share m_closing
 * and m_done, so a close started from any of them runs once and ends the loop.
 */
#include "saver/win32/Win32SaverLibrary.h"

#include "engine/render/wgl/Win32ScreenWindow.h"
#include "saver/CSomnaraWnd.h"

#include <windowsx.h>

#include <algorithm>

namespace corvala::saver {

namespace {

constexpr wchar_t windowClassName[] = L"CorvalaScreenSaver";

bool registerWindowClass(WNDPROC procedure)
{
    // The static lambda runs on the first call only, so the class is registered once per process;
    // a later call reports that first registration's result whatever procedure it passes.
    static const ATOM registered = [procedure] {
        WNDCLASSW windowClass{};
        // GL needs the window's device context to be its own.
        windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = windowClassName;
        return RegisterClassW(&windowClass);
    }();
    return registered != 0;
}

} // namespace

Win32SaverLibrary::Win32SaverLibrary(CSomnaraWnd& window) : m_window(window) {}

Win32SaverLibrary::~Win32SaverLibrary()
{
    closeWindow();
}

int Win32SaverLibrary::run(const SaverCommandLine& line)
{
    // When no window is made the loop never runs and the thread's execution state is never
    // changed.
    if (!createWindow(line)) {
        return 1;
    }
    // While the show runs the display neither blanks nor starts another saver.
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    loop();
    // ES_CONTINUOUS alone clears the display requirement set above, so the system may blank the
    // display or start a saver again after the show.
    SetThreadExecutionState(ES_CONTINUOUS);
    return 0;
}

bool Win32SaverLibrary::createWindow(const SaverCommandLine& line)
{
    if (!registerWindowClass(&Win32SaverLibrary::windowProcedure)) {
        return false;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    CSomnaraWnd::Placement placement = CSomnaraWnd::Placement::FullScreen;
    HWND parent = nullptr;
    DWORD style = WS_POPUP | WS_VISIBLE;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    switch (line.mode) {
    case SaverCommandLine::Preview: {
        // The preview's parent comes from the command line's window number; the child fills the
        // parent's client rectangle, whose left and top are zero, so right and bottom are its
        // size.
        parent = render::Win32ScreenWindow::toHandle(line.window);
        RECT client{};
        if (parent == nullptr || IsWindow(parent) == FALSE || GetClientRect(parent, &client) == FALSE) {
            return false;
        }
        placement = CSomnaraWnd::Placement::Preview;
        style = WS_CHILD | WS_VISIBLE;
        width = client.right;
        height = client.bottom;
        break;
    }
    case SaverCommandLine::Archive:
        placement = CSomnaraWnd::Placement::Windowed;
        style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        // The system picks where the 800 by 600 window goes.
        x = y = CW_USEDEFAULT;
        width = 800;
        height = 600;
        break;
    default:
        // The primary monitor, over every other window.
        m_fullScreen = true;
        exStyle = WS_EX_TOPMOST;
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        break;
    }
    // this is the creation parameter, which windowProcedure stores at WM_NCCREATE so messages sent
    // during creation already find the object.
    m_native = CreateWindowExW(exStyle, windowClassName, L"Corvala! Screen Saver", style, x, y, width, height, parent,
                               nullptr, instance, this);
    if (m_native == nullptr) {
        return false;
    }
    // m_native is set only once CreateWindowExW returns, so handle treats every message sent
    // during creation as not attached.
    m_window.attach(nullptr, render::Win32ScreenWindow::toNumber(m_native), placement);
    // DestroyWindow here sends WM_DESTROY while m_native is still set, so handle's WM_DESTROY
    // branch sends Close and Destroy to the player's window and marks the session done before
    // m_native is cleared.
    if (m_window.handleMessage(SaverMessage{SaverMessage::Create}) < 0) {
        DestroyWindow(m_native);
        m_native = nullptr;
        return false;
    }
    if (m_fullScreen) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // The exit rules get the cursor's position at start, before any mouse move is routed.
        m_exitRules.setStartPosition(cursor.x, cursor.y);
        SetForegroundWindow(m_native);
        SetFocus(m_native);
        // The focus came while the window was being made, before it was attached.
        route(SaverMessage{SaverMessage::SetFocus});
    }
    // The first timer tick is due at once.
    m_nextTick = std::chrono::steady_clock::now();
    return true;
}

void Win32SaverLibrary::loop()
{
    using namespace std::chrono;
    while (!m_done) {
        // The period is read on each pass, so the player can change or stop its timer between
        // ticks; zero or less means the loop waits for messages only.
        const int period = m_window.getTimerPeriod();
        DWORD wait = INFINITE;
        if (period > 0) {
            const auto left = duration_cast<milliseconds>(m_nextTick - steady_clock::now()).count();
            // An overdue tick gives a negative remainder, clamped to 0 so the wait returns at
            // once; a tick 15 ms ahead waits 15 ms.
            wait = static_cast<DWORD>(std::max<long long>(0, left));
        }
        // Wakes on any input or posted message, or when the tick is due; PeekMessageW then drains
        // every waiting message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
        // m_done is checked before each message because a dispatched message can close the window.
        for (MSG message; !m_done && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message == WM_QUIT) {
                m_done = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (m_done) {
            break;
        }
        // A close the player asked for is carried out here, outside message dispatch.
        if (m_window.takeCloseRequest()) {
            closeWindow();
            break;
        }
        if (period > 0 && steady_clock::now() >= m_nextTick) {
            route(SaverMessage{SaverMessage::Timer});
            const int next = m_window.getTimerPeriod();
            // The next tick counts from now, not from the due time, so a late tick brings no burst
            // of catch-up ticks; a period that fell to zero or less gives 1 ms, and the next pass
            // reads it again.
            m_nextTick = steady_clock::now() + milliseconds(next > 0 ? next : 1);
        }
    }
}

void Win32SaverLibrary::route(const SaverMessage& message)
{
    // Nothing reaches the player's window once closing has started, and the player's filter can
    // swallow a message before it is handled.
    if (m_done || m_closing || m_window.filterMessage(message)) {
        return;
    }
    m_window.handleMessage(message);
    // Exit rules act only full screen; preview and windowed shows ignore them.
    if (m_fullScreen && m_exitRules.closes(message)) {
        closeWindow();
    }
}

void Win32SaverLibrary::closeWindow()
{
    // The destructor, WM_CLOSE, the exit rules and losing the foreground can all call this; the
    // guard makes it run once.
    if (m_closing || m_native == nullptr) {
        return;
    }
    // Set before DestroyWindow, so the WM_DESTROY it sends goes straight to DefWindowProcW through
    // windowProcedure instead of repeating Close and Destroy.
    m_closing = true;
    m_window.handleMessage(SaverMessage{SaverMessage::Close});
    m_window.handleMessage(SaverMessage{SaverMessage::Destroy});
    DestroyWindow(m_native);
    m_native = nullptr;
    m_done = true;
}

LRESULT CALLBACK Win32SaverLibrary::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE brings the creation parameters; before it GWLP_USERDATA is zero and messages go
    // to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* library = reinterpret_cast<Win32SaverLibrary*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (library == nullptr || library->m_closing) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return library->handle(window, message, wParam, lParam);
}

LRESULT Win32SaverLibrary::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before attach the player's window knows nothing of this one yet; the
    // full-screen window's first focus is routed once it is attached.
    const bool attached = m_native != nullptr;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint validate the region so WM_PAINT is not sent over and over; the
        // drawing itself is the player's.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (attached) {
            route(SaverMessage{SaverMessage::Paint});
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the camera or the text screen paints every pixel
    case WM_SETFOCUS:
        if (attached) {
            route(SaverMessage{SaverMessage::SetFocus});
        }
        return 0;
    case WM_KILLFOCUS:
        if (attached) {
            route(SaverMessage{SaverMessage::KillFocus});
        }
        return 0;
    case WM_ACTIVATEAPP:
        // Another program coming to the front ends a full-screen show.
        if (attached && wParam == FALSE && m_fullScreen) {
            closeWindow();
        }
        return 0;
    case WM_MOUSEMOVE: {
        if (!attached) {
            return 0;
        }
        // The client point becomes screen coordinates, the same frame as the start position
        // GetCursorPos gave.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &point);
        route(SaverMessage{SaverMessage::MouseMove, static_cast<int>(point.x), static_cast<int>(point.y)});
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!attached) {
            return 0;
        }
        route(SaverMessage{SaverMessage::KeyDown});
        // Escape closes only a windowed show; full screen, the key reaches the exit rules through
        // route.
        if (!m_fullScreen && wParam == VK_ESCAPE && m_window.isWindowed()) {
            closeWindow();
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (attached) {
            route(SaverMessage{SaverMessage::ButtonDown});
        }
        return 0;
    case WM_SETCURSOR:
        if (m_fullScreen) {
            // Hides the cursor full screen; returning TRUE keeps DefWindowProcW from setting the
            // class arrow again.
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // A running saver is not started again, nor its display turned off.
        if (m_fullScreen && ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)) {
            // The system uses wParam's low four bits, so they are masked off before the
            // comparison.
            return 0;
        }
        break;
    case WM_DISPLAYCHANGE:
        // Routed without the attached check; route still stops it once closing has begun.
        route(SaverMessage{SaverMessage::DisplayChange});
        return 0;
    case WM_SIZE:
        if (attached) {
            route(SaverMessage{SaverMessage::Size});
        }
        return 0;
    case WM_CLOSE:
        // Goes through closeWindow rather than DefWindowProcW, so the player gets Close and
        // Destroy before the window goes.
        closeWindow();
        return 0;
    case WM_DESTROY:
        // The preview's parent went away with us inside it.
        if (!m_closing) {
            // The same steps as closeWindow without DestroyWindow, since the window is already
            // being destroyed.
            m_closing = true;
            m_window.handleMessage(SaverMessage{SaverMessage::Close});
            m_window.handleMessage(SaverMessage{SaverMessage::Destroy});
            m_native = nullptr;
            m_done = true;
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace corvala::saver

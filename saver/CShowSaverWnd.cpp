#include "saver/CShowSaverWnd.h"

#include "engine/animator/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/compiler/AutoShowCompiler.h"
#include "engine/compiler/AutoShowParams.h"
#include "engine/compiler/StageSetup.h"
#include "engine/render/D3DScreenCamera.h"
#include "engine/render/RenderEngine.h"
#include "engine/script/PushOpCode.h"
#include "engine/script/Stage.h"
#include "saver/ProductInfo.h"
#include "saver/SaverScreenWindow.h"
#include "saver/SaverStats.h"
#include "saver/TextScreen.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvala::saver {

namespace {

constexpr unsigned long buildingColour = 0x00FF00;
constexpr unsigned long messageColour = 0xFF0000;
constexpr int timerPeriodMs = 1;
// While the show plays the timer waits for the next frame's deadline, but never
// longer than this, so the audio's end-of-track handling runs promptly.
constexpr int longestPlayWaitMs = 20;
// A building tick compiles for up to this long before it draws the spinner, so a
// show of many pictures is built in a fraction of a second instead of one
// picture group per timer tick.
constexpr auto buildSlice = std::chrono::milliseconds(8);
// The timer ticks every millisecond; the text screens are redrawn no more often
// than this (the spinner still counts every tick, and an error screen that was
// covered comes back within this time).
constexpr auto textRedrawInterval = std::chrono::milliseconds(40);

using ShowState = CShowSaverWnd::ShowState;

// The moves the comment on ShowState allows.
[[maybe_unused]] constexpr bool isLegalMove(ShowState from, ShowState to)
{
    if (to == ShowState::Stopped) {
        return true;
    }
    switch (from) {
    case ShowState::Stopped:
        return to == ShowState::Starting;
    case ShowState::Starting:
        return to == ShowState::Failed || to == ShowState::CompilePending;
    case ShowState::CompilePending:
        return to == ShowState::Building;
    case ShowState::Building:
        return to == ShowState::Compiled;
    case ShowState::Compiled:
        return to == ShowState::Playing;
    case ShowState::Failed:
    case ShowState::Playing:
        return false;
    }
    return false;
}

// CORVALA_SAVER_HOLD_BUILD_MS holds the compiler back that long (at most a
// minute) once the building screen shows, as a show of many pictures would:
// tests and screenshots of the building screen catch it so.
std::chrono::milliseconds buildHold()
{
    const char* text = std::getenv("CORVALA_SAVER_HOLD_BUILD_MS");
    int ms = 0;
    if (text == nullptr || std::from_chars(text, text + std::strlen(text), ms).ec != std::errc()) {
        return {};
    }
    return std::chrono::milliseconds(std::clamp(ms, 0, 60000));
}

const char* const spinnerFrames[] = {"[.   ]", "[ .  ]", "[  . ]", "[   .]", "[  . ]", "[ .  ]", "[.   ]"};

} // namespace

CShowSaverWnd::CShowSaverWnd()
{
    resetState();
    // The camera paints the whole window; erasing first would only flicker.
    setEraseBackground(false);
    if (!render::RenderEngine::initialize()) {
        m_errorCode = DirectXInitFailed;
    }
    script::PushOpCode::init();
}

// The subclass has stopped the show in its own destructor: its data source goes
// before this part of the object.
CShowSaverWnd::~CShowSaverWnd() = default;

std::vector<std::string> CShowSaverWnd::buildingScreenLines(bool preview, int spinner)
{
    const std::string frame = spinnerFrames[((spinner % 7) + 7) % 7];
    if (preview) {
        return {"Building", frame};
    }
    return {ProductInfo::buildingTitle, ProductInfo::legalNotice, ProductInfo::buildingLine + frame};
}

std::string CShowSaverWnd::errorText(int errorCode)
{
    switch (errorCode) {
    case DirectXInitFailed:
        return "Error initializing DirectX. Corvala! requires DirectX version 8.0 or higher.";
    case NoCompatibleVideoMode:
        return "Incompatible graphics hardware detected.";
    case DeviceCreationFailed:
        return "Failed to create DirectX device.";
    case NoShowFound:
        return "This screen saver file holds no show. Please build it again with Corvala!";
    default:
        return {};
    }
}

void CShowSaverWnd::setParams(std::unique_ptr<compiler::AutoShowParams> params)
{
    m_params = std::move(params);
}

void CShowSaverWnd::moveTo(ShowState next)
{
    assert(isLegalMove(m_state, next) && "illegal move of the show's state");
    m_state = next;
}

void CShowSaverWnd::resetState()
{
    m_spinner = 0;
    m_mouseFilter.reset();
}

bool CShowSaverWnd::filterMessage(const SaverMessage& message)
{
    switch (message.type) {
    case SaverMessage::DisplayChange:
        m_mouseFilter.displayChanged();
        return false;
    case SaverMessage::MouseMove:
        return m_mouseFilter.swallowMove(message.x, message.y);
    default:
        return false;
    }
}

void CShowSaverWnd::start()
{
    if (isRunning()) {
        return; // focus came back to a running show: keep it running
    }
    resetState();
    moveTo(ShowState::Starting);
    const bool started = m_errorCode == NoError && startShow();
    // The timer draws a failed show's error: every failed start leaves one.
    assert(started || m_errorCode != NoError);
    moveTo(started ? ShowState::CompilePending : ShowState::Failed);
    if (getTimerPeriod() == 0) {
        setTimer(timerPeriodMs);
    }
}

bool CShowSaverWnd::startShow()
{
    loadShowData();
    if (m_errorCode != NoError || !m_params) {
        if (m_errorCode == NoError) {
            m_errorCode = NoShowFound;
        }
        return false;
    }

    const script::D3DDISPLAYMODE target = m_params->getTargetFsMode();
    const int modes = render::RenderEngine::getNumVideoModes();
    if (modes <= 0) {
        m_errorCode = NoCompatibleVideoMode;
        return false;
    }
    script::D3DDISPLAYMODE chosen = render::RenderEngine::getVideoMode(0);
    for (int i = 0; i < modes; ++i) {
        const script::D3DDISPLAYMODE mode = render::RenderEngine::getVideoMode(i);
        if (mode.Width == target.Width && mode.Height == target.Height && mode.Format == target.Format) {
            chosen = mode;
            break;
        }
    }
    // Full screen the window already covers the screen at the desktop's own size:
    // the frame is laid out for the chosen mode and scaled onto it.

    m_stage = std::make_unique<script::Stage>();
    compiler::setUpStage(*m_stage, *m_params, static_cast<int>(target.Width), static_cast<int>(target.Height));
    m_stage->setStageDimension(static_cast<int>(chosen.Width), static_cast<int>(chosen.Height));
    applyBackground();

    // A preview and a window show the whole screen's show scaled into themselves.
    const bool preview = isPreview();
    const bool scaled = preview || isWindowed();
    m_camera = createCamera(*m_stage, 0, scaled ? 1 : 0);
    m_camera->setTargetFsMode(chosen);
    m_camera->setScaleToViewport(scaled);
    m_camera->setKeepAspectRatio(scaled);
    m_camera->setImageQuality(m_params->getImageQuality());
    // The first frame needs only the first group's pictures; the rest follow
    // while it plays.
    m_camera->setPreloadCount(std::max(1, m_params->getNumImagesPerInterval()));
    render::ScreenWindow* drawnOn = getSurface();
    if (drawnOn == nullptr) {
        m_screenWindow = makeScreenWindow(getDisplay(), getWindow());
        drawnOn = m_screenWindow.get();
    }
    m_camera->attach(drawnOn);
    if (m_camera->createDevice() != 0) {
        m_errorCode = DeviceCreationFailed;
        return false;
    }

    m_audioMixer = std::make_unique<audio::AudioMixer>();
    if (!preview) {
        loadAudio();
    }
    m_compiler = createCompiler();
    m_animator = std::make_unique<animator::Animator>(*m_stage, *m_camera, *m_audioMixer);
    m_animator->setFramesPerSec(static_cast<int>(m_params->getFramesPerSec()));
    return true;
}

void CShowSaverWnd::onTimer()
{
    switch (m_state) {
    case ShowState::Stopped:
    case ShowState::Starting:
        break;
    case ShowState::Failed:
        if (textRedrawDue()) {
            drawError();
        }
        break;
    case ShowState::CompilePending:
        moveTo(ShowState::Building);
        m_spinner = 0;
        m_buildStartsAt = std::chrono::steady_clock::now() + buildHold();
        m_compiler->beginUpdateShow();
        drawBuildingScreen();
        break;
    case ShowState::Building:
        buildStep();
        break;
    case ShowState::Compiled:
        moveTo(ShowState::Playing);
        m_animator->init();
        [[fallthrough]];
    case ShowState::Playing:
        m_animator->step(); // the player's show always repeats
        SaverStats::get().showStepped(m_animator->getFramesDone(), m_camera->getFramesDrawn(),
                                      m_camera->getFramesSkippedUnchanged());
        // Waiting for the deadline rather than a fixed time after drawing gives the
        // processor back between frames without making a slow frame's successor late.
        setTimer(std::max(timerPeriodMs, m_animator->getMillisecondsToNextFrame(longestPlayWaitMs)));
        break;
    }
}

void CShowSaverWnd::buildStep()
{
    ++m_spinner;
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_buildStartsAt) {
        const auto until = now + buildSlice;
        bool compiled = false;
        do {
            compiled = m_compiler->stepUpdateShow();
        } while (!compiled && std::chrono::steady_clock::now() < until);
        if (compiled) {
            moveTo(ShowState::Compiled);
        }
    }
    if (textRedrawDue()) {
        drawBuildingScreen();
    }
}

bool CShowSaverWnd::textRedrawDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastTextDraw < textRedrawInterval) {
        return false;
    }
    m_lastTextDraw = now;
    return true;
}

TextScreen* CShowSaverWnd::textScreen()
{
    if (!m_textScreen) {
        if (getSurface() == nullptr) {
            m_textScreen = std::make_unique<TextScreen>(getDisplay(), getWindow());
        } else if (auto painter = makeSurfaceTextPainter()) {
            m_textScreen = std::make_unique<TextScreen>(std::move(painter));
        }
    }
    return m_textScreen.get();
}

void CShowSaverWnd::drawBuildingScreen()
{
    if (TextScreen* screen = textScreen()) {
        screen->draw(buildingScreenLines(isPreview(), m_spinner), buildingColour, TextScreen::TopLeft);
    }
}

void CShowSaverWnd::drawMessage(const std::string& text)
{
    const std::string shown = text.empty() || !isPreview() ? text : std::string("Press Preview");
    std::vector<std::string> lines;
    if (!shown.empty()) {
        lines.push_back(shown);
    }
    TextScreen* screen = textScreen();
    if (screen != nullptr && screen->draw(lines, messageColour, TextScreen::Centred)) {
        return;
    }
    // Where the screen cannot be drawn the message still reaches the user who
    // started the saver from a terminal, once.
    if (!shown.empty() && shown != m_toldMessage) {
        std::fprintf(stderr, "Somnara: %s\n", shown.c_str());
        m_toldMessage = shown;
    }
}

void CShowSaverWnd::drawError()
{
    drawMessage(errorText(m_errorCode));
}

int CShowSaverWnd::onCreateLate()
{
    // Inside a parent or a window another program shows, no focus ever comes: the
    // show starts at once, as it does in a window the user opened.
    if (isPreview() || isHosted() || isWindowed()) {
        start();
    }
    return 0;
}

void CShowSaverWnd::onDraw()
{
    // The camera leaves unchanged frames alone: an exposed window needs a whole one.
    if (m_camera) {
        m_camera->invalidate();
    }
}

void CShowSaverWnd::onSetFocus()
{
    if (isPreview() || isHosted() || isWindowed() || isRunning()) {
        return;
    }
    drawMessage({});
    start();
}

void CShowSaverWnd::onSize()
{
    if (m_camera) {
        m_camera->onSize();
    }
}

void CShowSaverWnd::onClose()
{
    if (isPreview() || isHosted()) {
        return;
    }
    stop();
    drawMessage({});
}

void CShowSaverWnd::onDestroy()
{
    stop();
    // Its font and GC, or its buffer, belong to the connection that closes next.
    m_textScreen.reset();
}

void CShowSaverWnd::stop()
{
    killTimer();
    if (m_animator) {
        m_animator->uninit(true);
    }
    if (m_camera) {
        m_camera->unattach();
    }
    // Users before what they use: the compiler and the animator hold the stage,
    // the camera and the mixer; the camera holds the stage.
    m_compiler.reset();
    m_animator.reset();
    m_audioMixer.reset();
    m_camera.reset();
    m_screenWindow.reset();
    m_stage.reset();
    m_params.reset();
    if (isRunning()) {
        releaseShowData();
    }
    moveTo(ShowState::Stopped);
    resetState();
}

} // namespace corvala::saver

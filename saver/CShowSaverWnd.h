#pragma once

#include "engine/render/ScreenWindow.h"
#include "saver/CSomnaraWnd.h"
#include "saver/DisplayChangeMouseFilter.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace corvala::audio {
class AudioMixer;
}
namespace corvala::compiler {
class AutoShowCompiler;
class AutoShowParams;
} // namespace corvala::compiler
namespace corvala::render {
class D3DScreenCamera;
}
namespace corvala::animator {
class Animator;
}
namespace corvala::script {
class Stage;
} // namespace corvala::script

namespace corvala::saver {

class TextScreen;

// A window that runs a show: on start it loads the show from its data source,
// lays out the stage, makes the camera and the audio, and then, driven by a 1 ms
// timer, first builds the show step by step behind a building screen and then
// runs the animator. Failures never end the program: they become an error code
// whose message the timer keeps drawing until the user closes the saver.
class CShowSaverWnd : public CSomnaraWnd {
public:
    enum SaverErrorCode {
        NoError = 0,
        DirectXInitFailed = 2,
        NoCompatibleVideoMode = 3,
        DeviceCreationFailed = 4,
        NoShowFound = 5, // the program file carries no playable show
    };

    // Where the show is. start goes from Stopped through Starting (the show
    // data is loading, the camera and the audio are made) to CompilePending, or
    // to Failed when an error code is set; the timer then walks CompilePending,
    // Building, Compiled and Playing in that order. stop returns to Stopped from
    // any state. Any other move is a fault and asserts.
    enum class ShowState { Stopped, Starting, Failed, CompilePending, Building, Compiled, Playing };

    CShowSaverWnd();
    ~CShowSaverWnd() override;

    bool filterMessage(const SaverMessage& message) override;

    void start();
    void stop();

    int getErrorCode() const { return m_errorCode; }
    ShowState getState() const { return m_state; }
    bool isRunning() const { return m_state != ShowState::Stopped; }
    bool isBuilding() const { return m_state == ShowState::CompilePending || m_state == ShowState::Building; }
    bool isShowPlaying() const { return m_state == ShowState::Playing; }
    int getSpinner() const { return m_spinner; }
    const DisplayChangeMouseFilter& getMouseFilter() const { return m_mouseFilter; }

    // The building screen's lines for a spinner count; the spinner turns through
    // seven frames.
    static std::vector<std::string> buildingScreenLines(bool preview, int spinner);
    static std::string errorText(int errorCode);

protected:
    // The show's data source, in the order start and stop call it.
    virtual void loadShowData() = 0;
    virtual void applyBackground() = 0;
    virtual void loadAudio() = 0;
    virtual std::unique_ptr<compiler::AutoShowCompiler> createCompiler() = 0;
    virtual void releaseShowData() = 0;
    virtual std::unique_ptr<render::D3DScreenCamera> createCamera(const script::Stage& stage, int border,
                                                                  int windowed) = 0;
    virtual void drawError();

    void setErrorCode(int code) { m_errorCode = code; }
    void setParams(std::unique_ptr<compiler::AutoShowParams> params);
    compiler::AutoShowParams* getParams() const { return m_params.get(); }
    script::Stage* getStage() const { return m_stage.get(); }
    audio::AudioMixer* getAudioMixer() const { return m_audioMixer.get(); }
    bool isPreview() const { return hasParent(); }

    int onCreateLate() override;
    void onTimer() override;
    void onDraw() override;
    void onSetFocus() override;
    void onSize() override;
    void onClose() override;
    void onDestroy() override;

    // One line in red, centred; in preview every text reads "Press Preview".
    void drawMessage(const std::string& text);
    void drawBuildingScreen();

private:
    void moveTo(ShowState next);
    void resetState();
    bool startShow();
    void buildStep();
    bool textRedrawDue();
    // Null where no text screen can be drawn (a surface whose library draws none).
    TextScreen* textScreen();

    int m_errorCode = NoError;
    std::unique_ptr<compiler::AutoShowParams> m_params;
    std::unique_ptr<script::Stage> m_stage;
    std::unique_ptr<render::D3DScreenCamera> m_camera;
    std::unique_ptr<audio::AudioMixer> m_audioMixer;
    std::unique_ptr<animator::Animator> m_animator;
    std::unique_ptr<compiler::AutoShowCompiler> m_compiler;
    std::unique_ptr<render::ScreenWindow> m_screenWindow;
    std::unique_ptr<TextScreen> m_textScreen;
    std::string m_toldMessage; // said on standard error where no text screen can be drawn
    ShowState m_state = ShowState::Stopped;
    int m_spinner = 0;
    std::chrono::steady_clock::time_point m_lastTextDraw;
    std::chrono::steady_clock::time_point m_buildStartsAt;
    DisplayChangeMouseFilter m_mouseFilter;
};

} // namespace corvala::saver

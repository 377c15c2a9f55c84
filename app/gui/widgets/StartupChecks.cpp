/*
 * Runs the start-up checks in a fixed order and stops at the first that fails, showing its message
 * box and returning its exit code. real binds the checks to the render engine and the picture
 * library, while tests pass their own functions.
 */
#include "app/gui/widgets/StartupChecks.h"

#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiPlusEnv.h"

namespace corvala::gui {

namespace {

const QString ErrorTitle = QStringLiteral("Corvala! Error");
// The guide's pages answer both questions on this platform.
const QUrl DrawingHelp = QUrl(QStringLiteral("https://docs.mesa3d.org/egl.html"));
const QUrl FaqHelp = QUrl(QStringLiteral("https://docs.mesa3d.org/envvars.html#llvmpipe"));

} // namespace

StartupEnv StartupEnv::real()
{
    return {
        [] { return render::RenderEngine::initialize(); },
        [] { return render::RenderEngine::getDirect3DInterface(); },
        [] { return render::RenderEngine::getNumVideoModes(); },
        [] { return render::GdiPlusEnv::init(); },
    };
}

StartupFailure runStartupChecks(const StartupEnv& env, UiPrompts& prompts)
{
    // The engine is initialised before its interface is asked for, and its result is judged only
    // afterwards, so a missing interface gets the link message even when initialisation failed
    // too.
    const bool initialized = env.initializeRenderEngine();
    if (env.renderInterface() == nullptr) {
        prompts.showLinkMessage(ErrorTitle,
                                QStringLiteral("Unable to initialize DirectX.\nCorvala! requires DirectX version "
                                               "8.0 or higher.\nTo get the latest version of DirectX goto:"),
                                DrawingHelp.toString(), DrawingHelp);
        return StartupFailure::NoInterface;
    }
    if (!initialized) {
        prompts.showMessage(BoxIcon::Stop, ErrorTitle, QStringLiteral("DirectX initialization failed."));
        return StartupFailure::EngineFailed;
    }
    // No video modes is reported as missing hardware acceleration, with a link to the FAQ.
    if (env.videoModeCount() == 0) {
        prompts.showLinkMessage(
            ErrorTitle,
            QStringLiteral("Corvala! requires Direct3D hardware acceleration, which is currently\nunavailable on "
                           "this computer. See Corvala! FAQ for more possible\nsolutions."),
            QStringLiteral("Click to access online FAQ"), FaqHelp);
        return StartupFailure::NoVideoModes;
    }
    // Any non-zero status counts as a failure.
    if (env.initPictureLibrary() != 0) {
        prompts.showMessage(BoxIcon::Stop, ErrorTitle, QStringLiteral("Gdiplus initialization failed."));
        return StartupFailure::PictureLibrary;
    }
    return StartupFailure::None;
}

} // namespace corvala::gui

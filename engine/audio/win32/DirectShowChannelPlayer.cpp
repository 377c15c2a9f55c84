#include "engine/audio/ChannelPlayer.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <dshow.h>
#include <dsound.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// A channel on DirectShow: each file gets a filter graph of its own, built by
// RenderFile (source, parser, decoder, the DirectSound renderer), run, and
// released when the file ends or the next one starts. A fresh graph per file is
// the simplest clean slate: no filter, error state or event of one file can
// reach the next. Volume and balance are DirectShow's own units, which are the
// show's: IBasicAudio takes them as they are.
//
// DirectShow plays on threads of its own; the end of a file and its errors are
// read from the graph's event queue without waiting, on the thread that made the
// player. That thread joins COM's multithreaded apartment, the one the picture
// decoders use on the same thread, so that neither refuses the other's set-up.

namespace corvala::audio {

namespace {

using Microsoft::WRL::ComPtr;

// "0x80040216: <the system's text>", or the number alone when the system has no
// text for it (most of DirectShow's own codes).
std::string describe(HRESULT result)
{
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lx", static_cast<unsigned long>(result));
    std::string text = number;
    wchar_t* message = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length > 0 && message != nullptr) {
        std::wstring wide(message, length);
        while (!wide.empty() &&
               (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.'))
            wide.pop_back();
        if (!wide.empty())
            text += ": " + base::win32::utf8Path(wide);
    }
    if (message != nullptr)
        ::LocalFree(message);
    return text;
}

// COM for the calling thread, for as long as the object lives. A thread that is
// already in the single-threaded apartment keeps it: the graph works there too.
class ComApartment {
public:
    ComApartment() : m_result(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }
    HRESULT result() const { return m_result; }

private:
    HRESULT m_result;
};

// The system's sound output, opened for as long as the channel lives.
base::Result<ComPtr<IDirectSound>> openSoundOutput()
{
    ComPtr<IDirectSound> output;
    if (const HRESULT result = ::DirectSoundCreate(nullptr, output.GetAddressOf(), nullptr); FAILED(result))
        return base::Error{"no audio output could be opened (" + describe(result) + ")"};
    return output;
}

class DirectShowChannelPlayer final : public ChannelPlayer {
public:
    ~DirectShowChannelPlayer() override { stop(); }

    base::Result<void> start();
    base::Result<void> play(const std::string& path, long volume, long balance) override;
    void stop() override;
    enum class Drained { Keep, Stop };
    void stop(Drained drained);
    void setVolume(long volume) override;
    std::optional<PlayerEvent> nextEvent() override;
    void releaseDrainedGraphs(std::chrono::steady_clock::time_point now);
    bool waitUntilPlaying(std::chrono::milliseconds timeout) override;

private:
    base::Result<void> buildGraph(const std::string& path);

    // Declared first, so that COM outlives every interface below.
    ComApartment m_com;
    // Each file's graph opens the output for itself; held open here between
    // files, the output need not start again for the next file, whose first
    // part would otherwise be lost while it does.
    ComPtr<IDirectSound> m_output;
    ComPtr<IGraphBuilder> m_graph;
    ComPtr<IMediaControl> m_control;
    ComPtr<IMediaEventEx> m_events;
    ComPtr<IBasicAudio> m_audio;
    bool m_ended = false;
    // Graphs of files that have ended, kept until the output has played their
    // last samples (see releaseDrainedGraphs).
    struct Draining {
        ComPtr<IMediaControl> control;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<Draining> m_draining;
};

// The graph's other faces. DirectShow's headers declare no compile-time ids for
// them, so they are asked for by their named ids.
template <typename T> HRESULT queryGraph(IGraphBuilder* graph, REFIID id, ComPtr<T>& face)
{
    return graph->QueryInterface(id, reinterpret_cast<void**>(face.ReleaseAndGetAddressOf()));
}

long clampedVolume(long volume)
{
    return std::clamp(volume, -10000L, 0L);
}

long clampedBalance(long balance)
{
    return std::clamp(balance, -10000L, 10000L);
}

base::Result<void> DirectShowChannelPlayer::start()
{
    if (!m_com.usable())
        return base::Error{"COM cannot start: " + describe(m_com.result())};
    base::Result<ComPtr<IDirectSound>> output = openSoundOutput();
    if (!output)
        return output.error();
    m_output = std::move(output.value());
    return {};
}

base::Result<void> DirectShowChannelPlayer::buildGraph(const std::string& path)
{
    const std::wstring file = base::win32::widePath(path);
    if (file.empty())
        return base::Error{"not a file name"};
    HRESULT result = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                        reinterpret_cast<void**>(m_graph.GetAddressOf()));
    if (FAILED(result))
        return base::Error{"no filter graph: " + describe(result)};
    result = m_graph->RenderFile(file.c_str(), nullptr);
    if (FAILED(result))
        return base::Error{describe(result)};
    // A graph that rendered the pictures of the file but not its sound would play
    // silently; the sound is all a channel wants.
    if (result == VFW_S_AUDIO_NOT_RENDERED)
        return base::Error{"its sound cannot be played here (" + describe(result) + ")"};
    if (FAILED(queryGraph(m_graph.Get(), IID_IMediaControl, m_control)) ||
        FAILED(queryGraph(m_graph.Get(), IID_IMediaEventEx, m_events)) ||
        FAILED(queryGraph(m_graph.Get(), IID_IBasicAudio, m_audio)))
        return base::Error{"the filter graph lacks its controls"};
    // A file with pictures as well as sound must not open a window of its own.
    if (ComPtr<IVideoWindow> window; SUCCEEDED(queryGraph(m_graph.Get(), IID_IVideoWindow, window)))
        window->put_AutoShow(OAFALSE);
    return {};
}

// Runs on the UI thread and may block for as long as building the graph takes
// (opening the file, finding its parser and decoder); playing then goes on on
// DirectShow's threads.
base::Result<void> DirectShowChannelPlayer::play(const std::string& path, long volume, long balance)
{
    if (m_ended) {
        m_draining.push_back({std::move(m_control), std::chrono::steady_clock::now()});
        m_control.Reset();
    }
    stop(Drained::Keep);
    if (base::Result<void> built = buildGraph(path); !built) {
        stop();
        return built;
    }
    // The graph asks its audio renderer; without one (a file with no sound in
    // it) there is nothing to set, and nothing that would ever end.
    if (const HRESULT result = m_audio->put_Volume(clampedVolume(volume)); FAILED(result)) {
        stop();
        return base::Error{result == E_NOTIMPL ? "no sound in it" : "the volume cannot be set: " + describe(result)};
    }
    m_audio->put_Balance(clampedBalance(balance));
    // A new graph starts at the beginning of the file: no seek is needed.
    if (const HRESULT result = m_control->Run(); FAILED(result)) {
        stop();
        return base::Error{"it does not start: " + describe(result)};
    }
    return {};
}

void DirectShowChannelPlayer::stop()
{
    stop(Drained::Stop);
}

void DirectShowChannelPlayer::stop(Drained drained)
{
    if (drained == Drained::Stop) {
        for (Draining& graph : m_draining)
            graph.control->Stop();
        m_draining.clear();
    }
    m_ended = false;
    if (m_control)
        m_control->Stop();
    m_audio.Reset();
    m_events.Reset();
    m_control.Reset();
    m_graph.Reset();
}

void DirectShowChannelPlayer::setVolume(long volume)
{
    if (m_audio)
        m_audio->put_Volume(clampedVolume(volume));
}

// The graph sends the end once every renderer has played to its end; an error
// that stops it comes as an abort with the reason's code.
std::optional<PlayerEvent> DirectShowChannelPlayer::nextEvent()
{
    releaseDrainedGraphs(std::chrono::steady_clock::now());
    if (!m_events)
        return std::nullopt;
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    while (SUCCEEDED(m_events->GetEvent(&code, &first, &second, 0))) {
        std::optional<PlayerEvent> event;
        switch (code) {
        case EC_COMPLETE:
            m_ended = true;
            event = PlayerEvent{PlayerEvent::Kind::Ended};
            break;
        case EC_ERRORABORT:
        case EC_ERRORABORTEX:
            event = PlayerEvent{PlayerEvent::Kind::Failed, describe(static_cast<HRESULT>(first))};
            break;
        case EC_USERABORT:
            event = PlayerEvent{PlayerEvent::Kind::Failed, "the system stopped it"};
            break;
        default:
            break;
        }
        m_events->FreeEventParams(code, first, second);
        if (event)
            return event;
    }
    return std::nullopt;
}

// The renderer may report the end as soon as it has handed its last samples to
// the output, which still has them to play (Wine's does); releasing the graph
// then would cut them off whenever the next file follows at once. A graph that
// ended is released two seconds later, longer than any output holds sound back.
void DirectShowChannelPlayer::releaseDrainedGraphs(std::chrono::steady_clock::time_point now)
{
    std::erase_if(m_draining, [&](Draining& graph) {
        if (now - graph.since < std::chrono::seconds(2))
            return false;
        graph.control->Stop();
        return true;
    });
}

bool DirectShowChannelPlayer::waitUntilPlaying(std::chrono::milliseconds timeout)
{
    if (!m_control)
        return false;
    OAFilterState state = State_Stopped;
    return m_control->GetState(static_cast<LONG>(timeout.count()), &state) == S_OK && state == State_Running;
}

} // namespace

base::Result<std::unique_ptr<ChannelPlayer>> createChannelPlayer()
{
    auto player = std::make_unique<DirectShowChannelPlayer>();
    if (base::Result<void> started = player->start(); !started)
        return started.error();
    return std::unique_ptr<ChannelPlayer>(std::move(player));
}

} // namespace corvala::audio

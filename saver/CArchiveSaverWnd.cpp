/*
 * Plays a show from the archive inside the program's own mapped file. loadShowData maps the file
 * and reads the parameters, the background and one actor per picture. applyBackground, loadAudio
 * and createCompiler use what it stored, and createCamera passes the mapping on. The actors, the
 * background span and the camera all point into the mapping. releaseShowData therefore drops the
 * temporary audio files, the actors and the span before closing the reader and the file.
 */
#include "saver/CArchiveSaverWnd.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/compiler/AutoShowParams.h"
#include "engine/render/D3DScreenCamera.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "saver/ArchiveShowCompiler.h"
#include "saver/MappedArchiveCamera.h"
#include "saver/ShowActorList.h"

#include <cstdio>

namespace corvala::saver {

CArchiveSaverWnd::CArchiveSaverWnd(std::string programPath) : m_programPath(std::move(programPath)) {}

CArchiveSaverWnd::~CArchiveSaverWnd()
{
    // Members are still alive during this call, so whatever stop() reaches of them is still valid.
    stop();
}

void CArchiveSaverWnd::loadShowData()
{
    // A program file without a valid archive has no records to read.
    if (!m_programFile.open(m_programPath) ||
        m_reader.openMemory(m_programFile.data(), m_programFile.size()) != archive::CvmValid) {
        // On either failure nothing more is read: the params stay unset and the actor list stays
        // null. An opened file stays open until releaseShowData closes it.
        setErrorCode(NoShowFound);
        return;
    }
    compiler::AutoShowParams::Info info;
    if (!m_reader.readParams(info)) {
        setErrorCode(NoShowFound);
        return;
    }
    auto params = std::make_unique<compiler::AutoShowParams>();
    params->setInfo(info); // the reader has brought every value into range
    setParams(std::move(params));

    // A missing background record gives a default record, so applyBackground still has a colour,
    // type and layout to read.
    m_background = m_reader.readBackground().value_or(archive::CvmBackgroundRecord{});
    // The span points into the memory given to openMemory, so it is valid only while m_programFile
    // stays mapped.
    m_backgroundImage = m_reader.backgroundImageBytes();
    m_backgroundWidth = m_reader.header().backgroundImage.width;
    m_backgroundHeight = m_reader.header().backgroundImage.height;

    m_actorList = std::make_unique<ShowActorList>();
    // Every image gets one actor, even without a size record, in which case its dimensions are 0
    // by 0.
    for (std::uint32_t i = 0; i < m_reader.imageCount(); ++i) {
        const auto bytes = m_reader.imageBytes(i);
        const archive::CvmTocImgRecord* record = m_reader.imageRecord(i);
        script::ImageActor* actor = m_actorList->newActor();
        // The camera only reads the bytes; the mapping is read-only and outlives
        // the actors.
        actor->setImageData(const_cast<unsigned char*>(bytes.data()), bytes.size());
        actor->setDimension(record != nullptr ? static_cast<int>(record->width) : 0,
                            record != nullptr ? static_cast<int>(record->height) : 0);
    }
}

void CArchiveSaverWnd::applyBackground()
{
    script::Stage& stage = *getStage();
    stage.setBckgrndColor(m_background.colour);
    // A type or layout this player does not know is read as none and centred.
    const auto type = m_background.imageType <= script::Stage::CustomImage
                          ? static_cast<script::Stage::BackgroundImageType>(m_background.imageType)
                          : script::Stage::NoBackgroundImage;
    const auto layout = m_background.imageLayout <= script::Stage::Tiled
                            ? static_cast<script::Stage::BackgroundImageLayout>(m_background.imageLayout)
                            : script::Stage::Centered;
    stage.setBackgroundImageType(type);
    stage.setBackgroundImageLayout(layout);
    // With no background bytes, the stage's image data and dimensions are left as they were.
    if (!m_backgroundImage.empty()) {
        stage.setBackgroundImageData(const_cast<unsigned char*>(m_backgroundImage.data()), m_backgroundImage.size());
        stage.setBackgroundDims(m_backgroundWidth, m_backgroundHeight);
    }
}

void CArchiveSaverWnd::loadAudio()
{
    // Channels are numbered 1 and 2. A channel with no items adds no sequence to the mixer.
    for (int channel = 1; channel <= 2; ++channel) {
        const std::uint32_t count = m_reader.channelItemCount(channel);
        if (count == 0) {
            continue;
        }
        auto sequence = std::make_unique<audio::Sequence>();
        sequence->setLooping(m_reader.channelRepeat(channel));
        for (std::uint32_t index = 0; index < count; ++index) {
            const archive::CvmTocAudioRecord* record = m_reader.audioRecord(channel, index);
            if (record == nullptr) {
                continue;
            }
            // A delay item only adds a pause and needs no file.
            if (record->isDelay != 0) {
                sequence->addDelay(record->delay);
                continue;
            }
            // Without a temporary folder the show runs without its music.
            if (m_tempFolder.path().empty() && !m_tempFolder.create()) {
                continue;
            }
            const auto item = m_reader.extractAudioItem(channel, index, m_tempFolder.path());
            // An item that cannot be extracted gets no track.
            if (!item) {
                continue;
            }
            // A file that could not be written still gets its track: it ends at
            // once with its log line and the channel goes on.
            auto track = std::make_unique<audio::Track>(base::ResourceLocation(item->path));
            // Balance and volume are per channel, so every track of a sequence shares them.
            track->setBalance(m_reader.channelBalance(channel));
            track->setVolume(m_reader.channelVolume(channel));
            sequence->addTrack(std::move(track));
            // The path is remembered so that releaseShowData can delete the file.
            m_tempAudioFiles.push_back(item->path);
        }
        // The sequence is added even when every one of its items was skipped.
        getAudioMixer()->addSequence(std::move(sequence));
    }
}

std::unique_ptr<compiler::AutoShowCompiler> CArchiveSaverWnd::createCompiler()
{
    return std::make_unique<ArchiveShowCompiler>(*getStage(), *getParams(), *m_actorList);
}

void CArchiveSaverWnd::releaseShowData()
{
    for (const std::string& path : m_tempAudioFiles) {
        std::remove(path.c_str()); // one that cannot go is left behind
    }
    // Clearing the list means a second release deletes nothing twice. The folder is removed after
    // its files.
    m_tempAudioFiles.clear();
    m_tempFolder.remove();
    // The actors and the background span point into the mapping, so they go before the reader and
    // the file are closed.
    m_actorList.reset();
    m_backgroundImage = {};
    m_reader.close();
    m_programFile.close();
}

std::unique_ptr<render::D3DScreenCamera> CArchiveSaverWnd::createCamera(const script::Stage& stage, int border,
                                                                        int windowed)
{
    // The camera gets the mapped file itself and decodes pictures from it when needed.
    return std::make_unique<MappedArchiveCamera>(stage, border, windowed, m_programFile);
}

} // namespace corvala::saver

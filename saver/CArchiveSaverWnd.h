#pragma once

#include "archive/CvmReader.h"
#include "archive/CvmRecords.h"
#include "saver/CShowSaverWnd.h"
#include "saver/MappedFile.h"
#include "saver/PrivateTempFolder.h"

#include <span>

namespace corvala::saver {

class ShowActorList;

// The player's show window: the show comes from the archive appended to the
// program's own file. The file is mapped, not read: pictures are decoded from the
// mapping when the camera needs them; audio members are written to a private
// temporary folder for the audio pipeline and removed when the show stops.
class CArchiveSaverWnd final : public CShowSaverWnd {
public:
    // programPath is the file carrying the archive: the running program itself.
    explicit CArchiveSaverWnd(std::string programPath = "/proc/self/exe");
    ~CArchiveSaverWnd() override;

    // Where this run's audio files go while a full-screen show runs (empty otherwise).
    const std::string& getTempFolder() const { return m_tempFolder.path(); }
    const std::vector<std::string>& getTempAudioFiles() const { return m_tempAudioFiles; }

protected:
    void loadShowData() override;
    void applyBackground() override;
    void loadAudio() override;
    std::unique_ptr<compiler::AutoShowCompiler> createCompiler() override;
    void releaseShowData() override;
    std::unique_ptr<render::D3DScreenCamera> createCamera(const script::Stage& stage, int border,
                                                          int windowed) override;

private:
    std::string m_programPath;
    MappedFile m_programFile;
    archive::CvmReader m_reader;
    PrivateTempFolder m_tempFolder;
    std::vector<std::string> m_tempAudioFiles;
    std::unique_ptr<ShowActorList> m_actorList;
    std::span<const std::uint8_t> m_backgroundImage;
    unsigned m_backgroundWidth = 0;
    unsigned m_backgroundHeight = 0;
    archive::CvmBackgroundRecord m_background;
};

} // namespace corvala::saver

#pragma once

#include "app/project/ProjectDocListener.h"
#include "app/project/ProjectDocPathRelocator.h"
#include "app/project/ProjectFile.h"
#include "app/project/ProjectParams.h"
#include "app/project/ShowCompiler.h"
#include "engine/audio/AudioMixer.h"
#include "engine/compiler/AutoShowParams.h"
#include "engine/script/Stage.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace corvala::base {
class ByteArchive;
}

namespace corvala::app {

// The project the user works on: its records, folders, audio channels,
// background and show parameters; its file; its place in the file system (moved
// projects, missing files, new pictures in its folders); and what it hands to the
// engine: the stage, the audio mixer and the show compiler.
//
// Every change marks the document modified, which also means the show has to be
// compiled again, and tells the listener what kind of change it was (New and Open
// count as a change of the records). Questions and redraws go to the listener;
// without one, nothing is redrawn and every question is answered no.
class ProjectDoc {
public:
    using PendingList = std::deque<std::string>;
    // New records a synchronisation step adds at most.
    static constexpr int SyncBatchSize = 20;

    ProjectDoc();
    ~ProjectDoc();
    ProjectDoc(const ProjectDoc&) = delete;
    ProjectDoc& operator=(const ProjectDoc&) = delete;

    void setListener(ProjectDocListener* listener) { m_listener = listener; }

    // Life cycle. The open and save operations tell the listener why they failed
    // and return the error, which names the file in its path; a file that cannot
    // be read leaves the current project as it was.
    bool OnNewDocument();
    // Whether opening may write the file back: the application saves a project
    // that was moved at once, with its relocated paths; a command that only reads
    // a project keeps every change in memory and writes neither the file nor the
    // user's settings.
    enum class OpenWrites { SaveIfMoved, Never };
    base::Result<void> OnOpenDocument(const std::string& path, OpenWrites writes = OpenWrites::SaveIfMoved);
    base::Result<void> OnSaveDocument(const std::string& path);
    void DeleteContents();
    // Stores the whole project, or reads one (replacing the contents only when the
    // whole file could be read). Reading uses the current path for relocation.
    base::Result<void> Serialize(base::ByteArchive& ar);

    bool isModified() const { return m_modified; }
    void setModifiedFlag(bool modified);
    bool showNeedsRebuilding() const { return m_showNeedsRebuilding; }
    void setShowNeedsRebuilding(bool rebuild) { m_showNeedsRebuilding = rebuild; }
    const std::string& getCurrentPath() const { return m_currentPath; }
    // The file name of the project, "Untitled" before it was first saved or read.
    std::string getTitle() const;
    const std::string& getCurrentFolder() const { return m_currentFolder; }
    const std::string& getSavedPath() const { return m_savedPath; }
    const std::string& getSavedFolder() const { return m_savedFolder; }

    // Show parameters.
    compiler::AutoShowParams::Info getInfo() const { return m_showParams->getInfo(); }
    void setInfo(const compiler::AutoShowParams::Info& info);
    const compiler::AutoShowParams& getShowParams() const { return *m_showParams; }
    int getFramesPerSec() const { return m_showParams->getFramesPerSec(); }
    void setFramesPerSec(int fps);
    compiler::AutoShowTypes::ImageQualityType getImageQuality() const { return m_showParams->getImageQuality(); }
    void setImageQuality(compiler::AutoShowTypes::ImageQualityType quality);
    void getViewportAsPct(script::Rect& viewport) const { m_showParams->getViewportAsPct(viewport); }
    void setViewportAsPct(const script::Rect& viewport);
    int getMargin() const { return m_showParams->getMargin(); }
    void setMargin(int margin);
    script::D3DDISPLAYMODE getTargetFsMode() const { return m_showParams->getTargetFsMode(); }
    void setTargetFsMode(const script::D3DDISPLAYMODE& mode);
    bool hasTransInEffect(compiler::AutoShowTypes::TransitionEffectType type) const;
    void setTransInEffect(compiler::AutoShowTypes::TransitionEffectType type, bool on);
    bool hasTransOutEffect(compiler::AutoShowTypes::TransitionEffectType type) const;
    void setTransOutEffect(compiler::AutoShowTypes::TransitionEffectType type, bool on);
    float getTransInDelay() const { return m_showParams->getTransInDelay(); }
    void setTransInDelay(float seconds);
    float getTransInDuration() const { return m_showParams->getTransInDuration(); }
    void setTransInDuration(float seconds);
    int getNumImagesPerInterval() const { return m_showParams->getNumImagesPerInterval(); }
    void setNumImagesPerInterval(int count);
    bool getTransInFront() const { return m_showParams->getTransInFront(); }
    void setTransInFront(bool inFront);
    const compiler::AutoShowTypes::StaticScaleOptions& getStaticScaleOptions() const;
    void setStaticScaleOptions(const compiler::AutoShowTypes::StaticScaleOptions& options);
    bool getRandomOrder() const { return m_showParams->getRandomOrder(); }
    void setRandomOrder(bool random);
    std::vector<script::CentroidPositionType> getOrderedPositions() const { return m_showParams->getPositions(); }
    void setOrderedPositions(const std::vector<script::CentroidPositionType>& positions);
    float getOnStageDuration() const { return m_showParams->getOnStageDuration(); }
    void setOnStageDuration(float seconds);
    float getTransOutDuration() const { return m_showParams->getTransOutDuration(); }
    void setTransOutDuration(float seconds);
    bool getRepeatShow() const { return m_showParams->getRepeatShow(); }
    void setRepeatShow(bool repeat);

    // Records.
    int recordCount() const { return m_params->recordCount(); }
    SlideShowObject* record(int index) const { return m_params->record(index); }
    // Appends a record unless one has exactly this path.
    void addImage(const std::string& path, bool& added);
    void insertImage(const std::string& path, int index, bool& added);
    void removeRecord(SlideShowObject* record);
    void moveRecords(int index, const std::vector<SlideShowObject*>& records);
    void sortRecords(int key, bool ascending);
    void resetThumbnails();
    void clearStatusChecked();
    // The key and order of the last sort, shared by every document.
    static int getSortKey() { return s_sortKey; }
    static bool getSortAscending() { return s_sortAscending; }

    // Folders.
    int folderCount() const { return static_cast<int>(m_params->folders().size()); }
    const ProjectFolder* folder(int index) const;
    void addFolder(const ProjectFolder& folder);
    void setFolders(const std::vector<ProjectFolder>& folders);

    // Audio, channel 1 or 2 (any other number means channel 1 for the lists and
    // reads as 0 for the numbers).
    int audioCount(int channel) const;
    const AudioObject* audioItem(int channel, int index) const;
    void addAudioFile(int channel, const std::string& path);
    void addDelay(int channel, int seconds);
    void removeAudioItem(int channel, int index);
    void clearAudio(int channel);
    int getBalance(int channel) const;
    void setBalance(int channel, int balance);
    int getVolume(int channel) const;
    void setVolume(int channel, int volume);
    bool getRepeat(int channel) const;
    void setRepeat(int channel, bool repeat);

    // Background; each setter also sets the stage.
    std::uint32_t getBackgroundColor() const { return m_params->backgroundColor; }
    void setBackgroundColor(std::uint32_t color);
    std::uint32_t getBackgroundType() const { return m_params->backgroundType; }
    void setBackgroundType(std::uint32_t type);
    std::uint32_t getBackgroundLayout() const { return m_params->backgroundLayout; }
    void setBackgroundLayout(std::uint32_t layout);
    const std::string& getBackgroundImagePath() const { return m_params->backgroundImagePath; }
    void setBackgroundImagePath(const std::string& path);
    bool getPreserveBackgroundAspect() const { return m_params->preserveBackgroundAspect; }
    void setPreserveBackgroundAspect(bool preserve);
    bool isBackgroundFound() const { return m_params->backgroundFound; }

    // Engine.
    script::Stage& getStage() { return m_stage; }
    audio::AudioMixer& getAudioMixer() { return m_mixer; }
    ShowCompiler* getShowCompiler() const { return m_compiler.get(); }
    void rebuildStage();
    void buildAudio();

    // Synchronisation with the project's folders, one step at a time: after
    // clearStatusChecked, prepareSync fills the pending list and returns the
    // number of batches; addPendingImages is called until it returns false; then
    // checkMissing. Folders are listed by path; the current directory never changes.
    int prepareSync(PendingList& pending) const;
    bool addPendingImages(PendingList& pending);
    // All of it back to back.
    void synchronize();
    // The number of missing items found; asks (or not) and removes as the settings say.
    int checkMissing();
    void removeMissing();

    static std::string singleMissingQuestion(const std::string& path);
    static std::string manyMissingQuestion(int count);

private:
    void setModified(DocumentChange change = DocumentChange::Other);
    void notifyChanged(DocumentChange change);
    void updateAllViews();
    void rememberShowParams() const;
    void newParams();
    void listFolder(const std::string& folder, bool recurse, PendingList& pending) const;
    base::Result<void> writeFile(const std::string& path);
    base::Error reported(base::Error error, const std::string& text) const;

    // Declared first so that it outlives the show compiler, which holds its actors.
    script::Stage m_stage;
    audio::AudioMixer m_mixer;
    ProjectDocPathRelocator m_relocator;
    std::unique_ptr<compiler::AutoShowParams> m_showParams;
    std::unique_ptr<ProjectParams> m_params;
    std::unique_ptr<ShowCompiler> m_compiler;
    bool m_showNeedsRebuilding = true;
    bool m_modified = false;
    std::string m_currentPath;
    std::string m_currentFolder;
    std::string m_savedPath;
    std::string m_savedFolder;
    ProjectDocListener* m_listener = nullptr;

    static int s_sortKey;
    static bool s_sortAscending;
};

} // namespace corvala::app

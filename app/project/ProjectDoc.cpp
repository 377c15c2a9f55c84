/*
 * Holds one open project: the show parameters, the project parameters (records, folders, two audio
 * channels, background), a stage that mirrors them, a compiler built over that stage and the
 * records, and an audio mixer. Opening reads the whole file, parses it through Serialize, then
 * rebuilds the stage and checks for missing files. Saving builds the bytes and writes them through
 * an atomic file. Each editing setter changes the parameters, passes the value to the stage where
 * the stage has a counterpart, and marks the document modified, which tells the listener. Folder
 * synchronisation lists the picture files under the stored folders and adds them in batches,
 * skipping paths already present.
 */
#include "app/project/ProjectDoc.h"

#include "app/project/AppSettings.h"
#include "app/project/ProjectDocListener.h"
#include "base/AtomicFile.h"
#include "base/ByteArchive.h"
#include "base/InputFile.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/render/RenderEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::app {

// These are shared by every ProjectDoc in the process; each sortRecords call sets both.
int ProjectDoc::s_sortKey = ProjectParams::SortByTitle;
bool ProjectDoc::s_sortAscending = true;

namespace {

// Balance, volume and repeat are guarded by this check: for any other channel number the getters
// give 0 or false and the setters do nothing.
bool isChannelNumber(int channel)
{
    return channel == 1 || channel == 2;
}

// A file the user marked read-only (no write permission bits) counts as such even
// for a user whom the system would let write it.
bool isWritableFile(const std::string& path)
{
    // A path that stat cannot examine counts as not writable. The permission bits and access()
    // must both allow writing.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
}

} // namespace

ProjectDoc::ProjectDoc()
{
    // From here on, m_showParams and m_params are never null.
    newParams();
}

ProjectDoc::~ProjectDoc()
{
    // The compiler's actors leave the stage before the records they show go.
    m_compiler.reset();
}

void ProjectDoc::newParams()
{
    // Both objects are replaced together and the old ones are destroyed here. Callers reset the
    // compiler first, because it was built over the old records.
    m_showParams = std::make_unique<compiler::AutoShowParams>();
    m_params = std::make_unique<ProjectParams>();
}

// ---- life cycle -------------------------------------------------------------

void ProjectDoc::DeleteContents()
{
    // Every change to the contents flags the show for rebuilding, as setModifiedFlag(true) does.
    m_showNeedsRebuilding = true;
    // The compiler reads the record list: it goes first.
    m_compiler.reset();
    // The sequences built from the old channels go with them.
    m_mixer.removeAllSequences();
    // The document is never without parameters: an empty project stands in until
    // the next one is made or read.
    newParams();
}

bool ProjectDoc::OnNewDocument()
{
    DeleteContents();
    // A new project has no file, so getTitle gives "Untitled" and a later save must name a path.
    m_currentPath.clear();
    m_currentFolder.clear();
    m_savedPath.clear();
    m_savedFolder.clear();
    // The new project starts from fresh values, with the values remembered from the last saved or
    // opened project laid over them.
    compiler::AutoShowParams::Info info = m_showParams->getInfo();
    AppSettings::instance().readShowParams(info);
    m_showParams->setInfo(info);
    // The remembered full-screen mode is replaced only when matchCurrentVideoMode16 succeeds.
    // Otherwise it stays as read, and rebuildStage may still swap in the first listed video mode.
    script::D3DDISPLAYMODE mode = m_showParams->getTargetFsMode();
    if (render::RenderEngine::matchCurrentVideoMode16(mode)) {
        m_showParams->setTargetFsMode(mode);
    }
    rebuildStage();
    // The same rectangle goes to the stage and the parameters so that the two agree.
    const script::Rect full{0, 0, 10000, 10000};
    m_stage.setViewportAsPct(full);
    m_showParams->setViewportAsPct(full);
    // Setting up a new project is not a user edit. The flag is cleared directly, and the rebuild
    // flag stays as DeleteContents set it.
    m_modified = false;
    notifyChanged(DocumentChange::Records);
    return true;
}

// The listener is told in a sentence of its own; the caller gets the error.
base::Error ProjectDoc::reported(base::Error error, const std::string& text) const
{
    if (m_listener != nullptr) {
        m_listener->reportError(text);
    }
    return error;
}

base::Result<void> ProjectDoc::OnOpenDocument(const std::string& path, OpenWrites writes)
{
    // A folder, a pipe or a device given as a project is refused unread, and no
    // project is read past a size no real one reaches.
    constexpr std::uint64_t maxProjectFileBytes = std::uint64_t{64} << 20;
    const base::Result<std::vector<std::uint8_t>> read = base::readWholeFile(path, maxProjectFileBytes);
    // Nothing has been parsed yet, so the open project is untouched.
    if (!read) {
        return reported(read.error(), "Unable to open " + path + ": " + read.message() + ".");
    }
    const std::vector<std::uint8_t>& bytes = read.value();

    // Compared with the path the file stores, which is always a full one: a file
    // opened by a relative name has not moved.
    const std::string previousPath = m_currentPath;
    // This is set before parsing because Serialize passes m_currentPath to ProjectFile::read and
    // names it in its own read error.
    m_currentPath = ProjectFile::fullPath(path);
    base::ByteArchive ar(bytes.data(), bytes.size());
    if (base::Result<void> loaded = Serialize(ar); !loaded) {
        // Serialize fails before it calls DeleteContents, so the old project is still in place; it
        // gets its path back.
        m_currentPath = previousPath;
        // Named as it was given, not by its full path.
        base::Error error = loaded.error();
        error.path = path;
        return reported(error, error.describe());
    }
    m_currentFolder = AppSettings::folderOf(m_currentPath);
    m_modified = false;
    // rebuildStage builds the stage and compiler from the parameters just installed. It ends by
    // deactivating m_relocator, which ProjectFile::read was given.
    rebuildStage();
    // This may ask the user and remove records, audio items, folders or the background, which
    // marks the project modified.
    checkMissing();
    // The application remembers where projects are and their show values; a
    // command that only reads a project leaves the user's settings alone.
    if (writes == OpenWrites::SaveIfMoved) {
        AppSettings::instance().setLastProjectFolderFromPath(m_currentPath);
        rememberShowParams();
    }
    // A project read from another place than it was saved to is saved again at
    // once, so that its stored path and every relocated path are up to date.
    if (writes == OpenWrites::SaveIfMoved && ProjectFile::pathsDiffer(m_savedPath, m_currentPath) &&
        isWritableFile(path)) {
        // A failure has been reported; the project stays open all the same.
        (void)OnSaveDocument(m_currentPath);
    }
    // The listener is told after the whole open, whether or not the project was saved again.
    notifyChanged(DocumentChange::Records);
    updateAllViews();
    return {};
}

base::Result<void> ProjectDoc::OnSaveDocument(const std::string& path)
{
    // The file stores the full path it is written under, whatever name it was given.
    const std::string full = ProjectFile::fullPath(path);
    // On failure the current path, folder and modified flag stay as they were; writeFile has
    // already reported the error.
    if (base::Result<void> written = writeFile(full); !written) {
        return written;
    }
    m_currentPath = full;
    m_currentFolder = AppSettings::folderOf(full);
    m_modified = false;
    // Every successful save, the automatic one after a moved open included, becomes the template
    // for the next new project.
    rememberShowParams();
    return {};
}

// The new file is written beside the old one and renamed over it only when every
// byte of it has reached the disk, so a crash or a full disk never costs the
// previous version.
base::Result<void> ProjectDoc::writeFile(const std::string& path)
{
    // The bytes are built before the file is opened, from the full path, which the file stores.
    const std::vector<std::uint8_t> bytes = ProjectFile::write(path, *m_showParams, *m_params);
    base::AtomicFile file;
    // A failure at any of the three steps ends in the same report, with file.error() supplying
    // both the code and the reason text.
    if (!file.open(path, base::AtomicFile::creationMode(0666)) || !file.write(bytes.data(), bytes.size()) ||
        !file.commit()) {
        const char* reason = std::strerror(file.error());
        return reported(
            base::Error{.message = std::string("cannot be saved (") + reason + ")", .code = file.error(), .path = path},
            "Unable to save " + path + ": " + reason);
    }
    return {};
}

base::Result<void> ProjectDoc::Serialize(base::ByteArchive& ar)
{
    // Storing writes under m_currentPath, whatever path the archive is bound for.
    if (ar.isStoring()) {
        const std::vector<std::uint8_t> bytes = ProjectFile::write(m_currentPath, *m_showParams, *m_params);
        ar.writeBytes(bytes.data(), bytes.size());
        return {};
    }
    // Everything left in the archive is taken as one project file.
    std::vector<std::uint8_t> bytes(ar.remaining());
    if (!ar.readBytes(bytes.data(), bytes.size())) {
        return base::Error{.message = "The project file cannot be read.", .path = m_currentPath};
    }
    ProjectFile::Contents contents;
    // The reader is given m_relocator to find moved files. It is deactivated here on failure; on
    // success it is left active.
    if (base::Result<void> read = ProjectFile::read(bytes.data(), bytes.size(), m_currentPath, m_relocator, contents);
        !read) {
        m_relocator.deactivate();
        return read;
    }
    // The old contents are cleared only after the new file has parsed. The empty parameters
    // DeleteContents installs are replaced at once on the next lines.
    DeleteContents();
    // This is the path stored in the file. OnOpenDocument compares it with m_currentPath to tell
    // whether the project has moved.
    m_savedPath = contents.savedPath;
    m_savedFolder = AppSettings::folderOf(m_savedPath);
    m_showParams = std::move(contents.showParams);
    m_params = std::move(contents.projectParams);
    return {};
}

// Clearing the modified flag leaves the rebuild flag set.
void ProjectDoc::setModifiedFlag(bool modified)
{
    m_modified = modified;
    if (modified) {
        m_showNeedsRebuilding = true;
    }
}

// Every editing method ends here, setting both flags and notifying the listener.
void ProjectDoc::setModified(DocumentChange change)
{
    setModifiedFlag(true);
    notifyChanged(change);
}

void ProjectDoc::notifyChanged(DocumentChange change)
{
    if (m_listener != nullptr) {
        m_listener->documentChanged(change);
    }
}

std::string ProjectDoc::getTitle() const
{
    if (m_currentPath.empty()) {
        return "Untitled";
    }
    const std::size_t slash = m_currentPath.rfind('/');
    // For example, "/data/trip" gives "trip". A path without a slash is returned whole.
    return slash == std::string::npos ? m_currentPath : m_currentPath.substr(slash + 1);
}

void ProjectDoc::updateAllViews()
{
    if (m_listener != nullptr) {
        m_listener->updateAllViews();
    }
}

void ProjectDoc::rememberShowParams() const
{
    // The values go to the process-wide settings and are read back by OnNewDocument.
    AppSettings::instance().writeShowParams(m_showParams->getInfo());
}

// ---- show parameters --------------------------------------------------------

void ProjectDoc::setInfo(const compiler::AutoShowParams::Info& info)
{
    m_showParams->setInfo(info);
    // Of the info, only transInFront is passed to the stage here; the rest reaches it at the next
    // rebuildStage.
    m_stage.setTransInFront(info.transInFront);
    setModified();
}

void ProjectDoc::setFramesPerSec(int fps)
{
    // A value outside the engine's limits is stored as the nearer limit.
    m_showParams->setFramesPerSec(std::clamp(fps, compiler::AutoShowTypes::MinFps, compiler::AutoShowTypes::MaxFps));
    setModified();
}

void ProjectDoc::setImageQuality(compiler::AutoShowTypes::ImageQualityType quality)
{
    m_showParams->setImageQuality(quality);
    setModified();
}

void ProjectDoc::setViewportAsPct(const script::Rect& viewport)
{
    m_showParams->setViewportAsPct(viewport);
    m_stage.setViewportAsPct(viewport);
    setModified();
    updateAllViews();
}

void ProjectDoc::setMargin(int margin)
{
    // The margin is clamped to 0..100 (150 becomes 100, -5 becomes 0) and used for all four sides.
    const int m = std::clamp(margin, 0, 100);
    m_showParams->setMargin(m);
    m_stage.setMargins(m, m, m, m);
    setModified();
    updateAllViews();
}

void ProjectDoc::setTargetFsMode(const script::D3DDISPLAYMODE& mode)
{
    m_showParams->setTargetFsMode(mode);
    // Unlike rebuildStage, this does not check the mode against the listed video modes.
    m_stage.setStageDimension(static_cast<int>(mode.Width), static_cast<int>(mode.Height));
    setModified();
    updateAllViews();
}

bool ProjectDoc::hasTransInEffect(compiler::AutoShowTypes::TransitionEffectType type) const
{
    return m_showParams->hasTransInEffect(type);
}

void ProjectDoc::setTransInEffect(compiler::AutoShowTypes::TransitionEffectType type, bool on)
{
    m_showParams->setTransInEffect(type, on);
    setModified();
}

bool ProjectDoc::hasTransOutEffect(compiler::AutoShowTypes::TransitionEffectType type) const
{
    return m_showParams->hasTransOutEffect(type);
}

void ProjectDoc::setTransOutEffect(compiler::AutoShowTypes::TransitionEffectType type, bool on)
{
    m_showParams->setTransOutEffect(type, on);
    setModified();
}

void ProjectDoc::setTransInDelay(float seconds)
{
    m_showParams->setTransInDelay(seconds);
    setModified();
}

void ProjectDoc::setTransInDuration(float seconds)
{
    m_showParams->setTransInDuration(seconds);
    setModified();
}

void ProjectDoc::setNumImagesPerInterval(int count)
{
    m_showParams->setNumImagesPerInterval(count);
    setModified();
}

void ProjectDoc::setTransInFront(bool inFront)
{
    m_showParams->setTransInFront(inFront);
    m_stage.setTransInFront(inFront);
    setModified();
}

const compiler::AutoShowTypes::StaticScaleOptions& ProjectDoc::getStaticScaleOptions() const
{
    return m_showParams->getStaticScaleOptions();
}

void ProjectDoc::setStaticScaleOptions(const compiler::AutoShowTypes::StaticScaleOptions& options)
{
    m_showParams->setStaticScaleOptions(options);
    setModified();
}

void ProjectDoc::setRandomOrder(bool random)
{
    m_showParams->setRandomOrder(random);
    setModified();
}

void ProjectDoc::setOrderedPositions(const std::vector<script::CentroidPositionType>& positions)
{
    // The list replaces the old one whole, in the given order; an empty vector leaves no
    // positions.
    m_showParams->clearAllPositions();
    for (script::CentroidPositionType p : positions) {
        m_showParams->addPosition(p);
    }
    setModified();
    updateAllViews();
}

void ProjectDoc::setOnStageDuration(float seconds)
{
    m_showParams->setOnStageDuration(seconds);
    setModified();
}

void ProjectDoc::setTransOutDuration(float seconds)
{
    m_showParams->setTransOutDuration(seconds);
    setModified();
}

void ProjectDoc::setRepeatShow(bool repeat)
{
    m_showParams->setRepeatShow(repeat);
    setModified();
}

// ---- records ----------------------------------------------------------------

void ProjectDoc::addImage(const std::string& path, bool& added)
{
    insertImage(path, -1, added);
}

void ProjectDoc::insertImage(const std::string& path, int index, bool& added)
{
    added = false;
    // An empty path, or one the project already holds, leaves added false and the project
    // unmarked. Synchronisation relies on this to skip duplicates.
    if (path.empty() || m_params->hasRecord(path)) {
        return;
    }
    // The record gets the document's relocator, so a record whose path cannot be found can ask for
    // a replacement.
    m_params->insertRecord(std::make_unique<SlideShowObject>(path, &m_relocator), index);
    added = true;
    setModified(DocumentChange::Records);
    updateAllViews();
}

void ProjectDoc::removeRecord(SlideShowObject* record)
{
    // The project is marked modified only when the record was actually found and removed.
    if (m_params->removeRecord(record)) {
        setModified(DocumentChange::Records);
        updateAllViews();
    }
}

void ProjectDoc::moveRecords(int index, const std::vector<SlideShowObject*>& records)
{
    m_params->moveRecords(index, records);
    setModified(DocumentChange::Records);
    updateAllViews();
}

void ProjectDoc::sortRecords(int key, bool ascending)
{
    // The key and direction are kept before sorting, so every document shares the last choice.
    s_sortKey = key;
    s_sortAscending = ascending;
    m_params->sortRecords(key, ascending);
    setModified(DocumentChange::Records);
    updateAllViews();
}

void ProjectDoc::resetThumbnails()
{
    // Thumbnails are not project data, so this does not mark the project modified.
    for (const auto& r : m_params->records()) {
        r->resetThumbnail();
    }
    updateAllViews();
}

void ProjectDoc::clearStatusChecked()
{
    // Once cleared, every record is examined again by the next checkMissing, which skips records
    // already checked.
    for (const auto& r : m_params->records()) {
        r->clearStatusChecked();
    }
}

// ---- folders ----------------------------------------------------------------

const ProjectFolder* ProjectDoc::folder(int index) const
{
    // An index outside the list gives nullptr.
    return index >= 0 && index < folderCount() ? &m_params->folders()[static_cast<std::size_t>(index)] : nullptr;
}

void ProjectDoc::addFolder(const ProjectFolder& folder)
{
    m_params->folders().push_back(folder);
    // The status is read without a relocator.
    m_params->folders().back().refreshStatus(nullptr);
    setModified();
}

void ProjectDoc::setFolders(const std::vector<ProjectFolder>& folders)
{
    // The whole list is copied, and each copy's status is read afresh.
    m_params->folders() = folders;
    for (ProjectFolder& f : m_params->folders()) {
        f.refreshStatus(nullptr);
    }
    setModified();
}

// ---- audio ------------------------------------------------------------------

int ProjectDoc::audioCount(int channel) const
{
    return static_cast<int>(m_params->channel(channel).items.size());
}

const AudioObject* ProjectDoc::audioItem(int channel, int index) const
{
    const auto& items = m_params->channel(channel).items;
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)] : nullptr;
}

void ProjectDoc::addAudioFile(int channel, const std::string& path)
{
    // AudioObject::file reads the file's status at once. With no relocator, a file that cannot be
    // found is simply marked missing.
    m_params->channel(channel).items.push_back(AudioObject::file(path, nullptr));
    setModified();
    updateAllViews();
}

void ProjectDoc::addDelay(int channel, int seconds)
{
    // A negative length is stored as 0, so -3 becomes a 0-second pause.
    m_params->channel(channel).items.push_back(AudioObject::pause(std::max(seconds, 0)));
    setModified();
    updateAllViews();
}

void ProjectDoc::removeAudioItem(int channel, int index)
{
    auto& items = m_params->channel(channel).items;
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    items.erase(items.begin() + index);
    setModified();
    updateAllViews();
}

void ProjectDoc::clearAudio(int channel)
{
    m_params->channel(channel).items.clear();
    setModified();
    updateAllViews();
}

int ProjectDoc::getBalance(int channel) const
{
    // A channel other than 1 or 2 gives 0.
    return isChannelNumber(channel) ? m_params->channel(channel).balance : 0;
}

void ProjectDoc::setBalance(int channel, int balance)
{
    if (isChannelNumber(channel)) {
        m_params->channel(channel).balance = balance;
        setModified();
    }
}

int ProjectDoc::getVolume(int channel) const
{
    return isChannelNumber(channel) ? m_params->channel(channel).volume : 0;
}

void ProjectDoc::setVolume(int channel, int volume)
{
    if (isChannelNumber(channel)) {
        m_params->channel(channel).volume = volume;
        setModified();
    }
}

bool ProjectDoc::getRepeat(int channel) const
{
    return isChannelNumber(channel) && m_params->channel(channel).repeat;
}

void ProjectDoc::setRepeat(int channel, bool repeat)
{
    if (isChannelNumber(channel)) {
        m_params->channel(channel).repeat = repeat;
        setModified();
    }
}

// ---- background -------------------------------------------------------------

void ProjectDoc::setBackgroundColor(std::uint32_t color)
{
    m_params->backgroundColor = color;
    m_stage.setBckgrndColor(color);
    setModified();
    updateAllViews();
}

void ProjectDoc::setBackgroundType(std::uint32_t type)
{
    m_params->backgroundType = type;
    m_stage.setBackgroundImageType(static_cast<script::Stage::BackgroundImageType>(type));
    // The background image's status is read again, since the type decides whether it is used.
    m_params->refreshBackground(nullptr);
    setModified();
    updateAllViews();
}

void ProjectDoc::setBackgroundLayout(std::uint32_t layout)
{
    m_params->backgroundLayout = layout;
    m_stage.setBackgroundImageLayout(static_cast<script::Stage::BackgroundImageLayout>(layout));
    setModified();
    updateAllViews();
}

void ProjectDoc::setBackgroundImagePath(const std::string& path)
{
    m_params->backgroundImagePath = path;
    m_stage.setBackgroundImageFilename(path);
    m_params->refreshBackground(nullptr);
    setModified();
    updateAllViews();
}

void ProjectDoc::setPreserveBackgroundAspect(bool preserve)
{
    m_params->preserveBackgroundAspect = preserve;
    m_stage.setPreserveBackgroundAspect(preserve);
    setModified();
    updateAllViews();
}

// ---- engine -----------------------------------------------------------------

void ProjectDoc::rebuildStage()
{
    // When the engine lists modes and none matches the stored one in width, height and format, the
    // first listed mode replaces it, in the parameters too. For example, a stored 1280x1024 that
    // is not listed becomes whatever mode 0 is. With no listed modes, the stored mode is used as
    // is.
    script::D3DDISPLAYMODE mode = m_showParams->getTargetFsMode();
    const int modes = render::RenderEngine::getNumVideoModes();
    if (modes > 0) {
        bool listed = false;
        for (int i = 0; i < modes && !listed; ++i) {
            const script::D3DDISPLAYMODE m = render::RenderEngine::getVideoMode(i);
            listed = m.Width == mode.Width && m.Height == mode.Height && m.Format == mode.Format;
        }
        if (!listed) {
            mode = render::RenderEngine::getVideoMode(0);
            m_showParams->setTargetFsMode(mode);
        }
    }
    // The old actors leave the stage with the old compiler.
    m_compiler.reset();
    script::Rect viewport;
    m_showParams->getViewportAsPct(viewport);
    m_stage.setViewportAsPct(viewport);
    // The stage's old actors are removed before its dimensions and background are set again.
    m_stage.removeAllActors();
    m_stage.setStageDimension(static_cast<int>(mode.Width), static_cast<int>(mode.Height));
    const int margin = m_showParams->getMargin();
    m_stage.setMargins(margin, margin, margin, margin);
    m_stage.setBckgrndColor(m_params->backgroundColor);
    m_stage.setBackgroundImageType(static_cast<script::Stage::BackgroundImageType>(m_params->backgroundType));
    m_stage.setBackgroundImageLayout(static_cast<script::Stage::BackgroundImageLayout>(m_params->backgroundLayout));
    m_stage.setBackgroundImageFilename(m_params->backgroundImagePath);
    m_stage.setTransInFront(m_showParams->getTransInFront());
    m_stage.setPreserveBackgroundAspect(m_params->preserveBackgroundAspect);
    // The compiler is built last, after the stage carries every setting.
    m_compiler =
        std::make_unique<ShowCompiler>(m_stage, m_params->records(), *m_showParams, m_showParams->getRepeatShow());
    m_relocator.deactivate();
}

void ProjectDoc::buildAudio()
{
    // The sequences are rebuilt from scratch on each call.
    m_mixer.removeAllSequences();
    for (int number = 1; number <= ProjectParams::NumChannels; ++number) {
        const ProjectParams::Channel& channel = m_params->channel(number);
        // An empty channel adds no sequence, so the mixer can hold fewer sequences than there are
        // channels.
        if (channel.items.empty()) {
            continue;
        }
        auto sequence = std::make_unique<audio::Sequence>();
        sequence->setLooping(channel.repeat);
        for (const AudioObject& item : channel.items) {
            if (item.isPause()) {
                sequence->addDelay(std::max(item.getPauseSeconds(), 0));
            } else if (item.exists()) {
                auto track = std::make_unique<audio::Track>(base::ResourceLocation(item.getPath()));
                track->setBalance(channel.balance);
                track->setVolume(channel.volume);
                sequence->addTrack(std::move(track));
            }
        }
        m_mixer.addSequence(std::move(sequence));
    }
}

// ---- synchronisation and missing files --------------------------------------

// Lists one folder by its path, in name order, descending into subfolders when
// asked. Links to folders are not followed, so a link back up the tree cannot
// make the walk endless. A folder that cannot be read adds nothing.
void ProjectDoc::listFolder(const std::string& folder, bool recurse, PendingList& pending) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Entries the process may not read are skipped instead of ending the listing.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        return;
    }
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries;
    // An error while advancing stops the listing, but the entries gathered so far are still used.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const fs::file_status linkStatus = it->symlink_status(ec);
        const bool isLink = !ec && fs::is_symlink(linkStatus);
        // is_directory follows links, so a link to a folder counts as a folder and is dropped by
        // the next test; a link to a picture file is kept.
        const bool isFolder = it->is_directory(ec);
        if (isFolder && isLink) {
            continue;
        }
        // A pipe, socket or device named like a picture is no picture: taken in,
        // it would stall whoever reads it later.
        if (!isFolder && !it->is_regular_file(ec)) {
            continue;
        }
        entries.push_back(Entry{it->path().filename().string(), isFolder});
    }
    // Names are sorted by plain byte comparison, so "B.jpg" comes before "a.jpg".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // "/pics" and "/pics/" both give "/pics/x.jpg".
    const std::string prefix = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    const AppSettings& settings = AppSettings::instance();
    for (const Entry& e : entries) {
        if (e.folder) {
            if (recurse) {
                listFolder(prefix + e.name, true, pending);
            }
        } else if (settings.isImageFile(e.name)) {
            pending.push_back(prefix + e.name);
        }
    }
}

int ProjectDoc::prepareSync(PendingList& pending) const
{
    for (const ProjectFolder& f : m_params->folders()) {
        listFolder(f.path, f.includeSubfolders, pending);
    }
    // Integer division: 2.5 batches' worth reports 2, and fewer than one batch reports 1.
    // synchronize ignores this count.
    return std::max(static_cast<int>(pending.size() / SyncBatchSize), 1);
}

bool ProjectDoc::addPendingImages(PendingList& pending)
{
    int added = 0;
    // A batch counts only the images actually added. Duplicates and empty paths are popped without
    // counting, so one call can consume more than SyncBatchSize entries.
    while (!pending.empty() && added < SyncBatchSize) {
        bool isNew = false;
        addImage(pending.front(), isNew);
        pending.pop_front();
        added += isNew ? 1 : 0;
    }
    return !pending.empty();
}

void ProjectDoc::synchronize()
{
    // Clearing first makes checkMissing examine every record again after the folders are merged
    // in.
    clearStatusChecked();
    PendingList pending;
    prepareSync(pending);
    while (addPendingImages(pending)) {
    }
    checkMissing();
}

std::string ProjectDoc::singleMissingQuestion(const std::string& path)
{
    return "Unable to find file " + path + ". Remove it from project?";
}

std::string ProjectDoc::manyMissingQuestion(int count)
{
    return "Unable to find files for " + std::to_string(count) +
           " records in project. Remove these records from project?";
}

int ProjectDoc::checkMissing()
{
    int missing = 0;
    // This keeps the last missing path found; it is shown only when exactly one item is missing.
    std::string lastPath;
    for (const auto& r : m_params->records()) {
        if (r->isStatusChecked()) {
            continue;
        }
        r->refreshStatus();
        if (!r->exists()) {
            ++missing;
            lastPath = r->getPath();
        }
    }
    for (int number = 1; number <= ProjectParams::NumChannels; ++number) {
        for (AudioObject& item : m_params->channel(number).items) {
            if (item.isPause()) {
                continue;
            }
            item.refreshStatus();
            if (!item.exists()) {
                ++missing;
                lastPath = item.getPath();
            }
        }
    }
    // Only backgroundType 2 has its image file checked.
    if (m_params->backgroundType == 2) {
        m_params->refreshBackground(nullptr);
        if (!m_params->backgroundFound) {
            ++missing;
            lastPath = m_params->backgroundImagePath;
        }
    }
    for (ProjectFolder& f : m_params->folders()) {
        f.refreshStatus(nullptr);
        if (!f.exists) {
            ++missing;
            lastPath = f.path;
        }
    }
    if (missing == 0) {
        return 0;
    }
    // With the setting on, missing items are removed without asking.
    if (AppSettings::instance().getRmvInvalid()) {
        removeMissing();
        return missing;
    }
    const std::string question = missing == 1 ? singleMissingQuestion(lastPath) : manyMissingQuestion(missing);
    // With no listener, nothing is removed, but the count is still returned.
    if (m_listener != nullptr && m_listener->askYesNo(question)) {
        removeMissing();
    }
    return missing;
}

void ProjectDoc::removeMissing()
{
    bool removed = m_params->removeMissingRecords() > 0;
    for (int number = 1; number <= ProjectParams::NumChannels; ++number) {
        // erase_if comes first in the expression so that it runs on every channel even when
        // something was already removed.
        removed =
            std::erase_if(m_params->channel(number).items, [](const AudioObject& a) { return !a.exists(); }) > 0 ||
            removed;
    }
    // The background becomes type 0 and is marked found, so the next check does not count it
    // again.
    if (m_params->backgroundType == 2 && !m_params->backgroundFound) {
        m_params->backgroundImagePath.clear();
        m_params->backgroundType = 0;
        m_params->backgroundFound = true;
        m_stage.setBackgroundImageFilename(std::string());
        m_stage.setBackgroundImageType(script::Stage::NoBackgroundImage);
        removed = true;
    }
    removed = std::erase_if(m_params->folders(), [](const ProjectFolder& f) { return !f.exists; }) > 0 || removed;
    // The project is marked modified only when something was actually removed.
    if (removed) {
        setModified(DocumentChange::Records);
        updateAllViews();
    }
}

} // namespace corvala::app

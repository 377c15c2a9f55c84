#include "archive/CvmRecords.h"

#include <algorithm>
#include <cstring>

namespace corvala::archive {

namespace {

void storeReserved(ByteArchive& ar, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        ar.writeU8(0);
    }
}

// A boolean is one byte followed by three reserved ones.
void storeFlag(ByteArchive& ar, bool v)
{
    ar.writeBool(v);
    storeReserved(ar, 3);
}

bool loadFlag(ByteArchive& ar)
{
    const bool v = ar.takeBool();
    ar.skip(3);
    return v;
}

template <std::size_t N> void storeEffects(ByteArchive& ar, const std::array<bool, N>& effects)
{
    for (bool on : effects) {
        ar.writeBool(on);
    }
}

template <std::size_t N> void loadEffects(ByteArchive& ar, std::array<bool, N>& effects)
{
    for (bool& on : effects) {
        ar.readBool(on);
    }
}

} // namespace

std::string fitName(const std::string& name, std::size_t field)
{
    if (name.size() < field) {
        return name;
    }
    std::size_t cut = field - 1;
    // Step back over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return name.substr(0, cut);
}

void storeName(ByteArchive& ar, const std::string& name, std::size_t field)
{
    const std::string fitted = fitName(name, field);
    ar.writeBytes(fitted.data(), fitted.size());
    storeReserved(ar, field - fitted.size());
}

std::string loadName(ByteArchive& ar, std::size_t field)
{
    std::string raw(field, '\0');
    if (!ar.readBytes(raw.data(), field)) {
        return {};
    }
    raw.resize(std::strlen(raw.c_str()));
    return raw;
}

CvmTrailer::CvmTrailer()
{
    std::memcpy(magic.data(), cvmMagic, magic.size());
}

bool CvmTrailer::hasMagic() const
{
    return std::memcmp(magic.data(), cvmMagic, magic.size()) == 0;
}

void CvmTrailer::store(ByteArchive& ar) const
{
    ar.writeU32(version);
    ar.writeBytes(magic.data(), magic.size());
}

bool CvmTrailer::load(ByteArchive& ar)
{
    ar.readU32(version);
    ar.readBytes(magic.data(), magic.size());
    return !ar.failed();
}

void CvmTocImgRecord::store(ByteArchive& ar) const
{
    ar.writeU32(width);
    ar.writeU32(height);
    storeName(ar, name, cvmNameField);
    ar.writeU64(offset);
    ar.writeU64(size);
}

bool CvmTocImgRecord::load(ByteArchive& ar)
{
    ar.readU32(width);
    ar.readU32(height);
    name = loadName(ar, cvmNameField);
    ar.readU64(offset);
    ar.readU64(size);
    return !ar.failed();
}

void CvmTocAudioRecord::store(ByteArchive& ar) const
{
    ar.writeU32(isDelay);
    ar.writeI32(delay);
    storeName(ar, name, cvmNameField);
    ar.writeU64(offset);
    ar.writeU64(size);
}

bool CvmTocAudioRecord::load(ByteArchive& ar)
{
    ar.readU32(isDelay);
    ar.readI32(delay);
    name = loadName(ar, cvmNameField);
    ar.readU64(offset);
    ar.readU64(size);
    return !ar.failed();
}

void CvmChannelInfo::store(ByteArchive& ar) const
{
    ar.writeU32(repeat);
    ar.writeI32(volume);
    ar.writeI32(balance);
    ar.writeU32(itemCount);
    ar.writeU64(tocOffset);
}

bool CvmChannelInfo::load(ByteArchive& ar)
{
    ar.readU32(repeat);
    ar.readI32(volume);
    ar.readI32(balance);
    ar.readU32(itemCount);
    ar.readU64(tocOffset);
    return !ar.failed();
}

void CvmBackgroundRecord::store(ByteArchive& ar) const
{
    ar.writeU32(colour);
    ar.writeU32(imageType);
    ar.writeU32(imageLayout);
}

bool CvmBackgroundRecord::load(ByteArchive& ar)
{
    ar.readU32(colour);
    ar.readU32(imageType);
    ar.readU32(imageLayout);
    return !ar.failed();
}

void CvmHeader::store(ByteArchive& ar) const
{
    ar.writeU32(0);
    ar.writeU32(allowExtraction);
    ar.writeU64(paramsOffset);
    ar.writeU64(paramsSize);
    ar.writeU64(backgroundOffset);
    ar.writeU64(backgroundSize);
    backgroundImage.store(ar);
    channel1.store(ar);
    channel2.store(ar);
    ar.writeU32(imageCount);
    ar.writeU32(0);
    ar.writeU64(imageTocOffset);
    ar.writeU64(0);
}

bool CvmHeader::load(ByteArchive& ar)
{
    ar.skip(4);
    ar.readU32(allowExtraction);
    ar.readU64(paramsOffset);
    ar.readU64(paramsSize);
    ar.readU64(backgroundOffset);
    ar.readU64(backgroundSize);
    backgroundImage.load(ar);
    channel1.load(ar);
    channel2.load(ar);
    ar.readU32(imageCount);
    ar.skip(4);
    ar.readU64(imageTocOffset);
    ar.skip(8);
    return !ar.failed();
}

void CvmInstallTrailer::store(ByteArchive& ar) const
{
    storeName(ar, saverName, cvmSaverNameField);
    ar.writeU64(stubSize);
}

bool CvmInstallTrailer::load(ByteArchive& ar)
{
    saverName = loadName(ar, cvmSaverNameField);
    ar.readU64(stubSize);
    return !ar.failed();
}

void storeParams(ByteArchive& ar, const compiler::AutoShowParams::Info& info)
{
    ar.writeI32(info.imageQuality);
    ar.writeI32(info.framesPerSec);
    ar.writeI32(info.margin);
    ar.writeI32(info.viewport.left);
    ar.writeI32(info.viewport.top);
    ar.writeI32(info.viewport.right);
    ar.writeI32(info.viewport.bottom);
    ar.writeU32(info.targetFsMode.Width);
    ar.writeU32(info.targetFsMode.Height);
    ar.writeU32(info.targetFsMode.RefreshRate);
    ar.writeU32(info.targetFsMode.Format);
    storeEffects(ar, info.transInEffects);
    ar.writeFloat(info.transInDelay);
    ar.writeFloat(info.transInDuration);
    ar.writeI32(info.numImagesPerInterval);
    storeFlag(ar, info.transInFront);
    ar.writeI32(info.staticScaleOptions.option);
    ar.writeI32(info.staticScaleOptions.maxWidth);
    ar.writeI32(info.staticScaleOptions.maxHeight);
    storeFlag(ar, info.randomOrder);
    const int count = std::clamp(info.numPositions, 0, compiler::AutoShowParams::MaxPositions);
    ar.writeI32(count);
    for (int i = 0; i < compiler::AutoShowParams::MaxPositions; ++i) {
        // Slots past the count carry no meaning; zero keeps the bytes reproducible.
        ar.writeI32(i < count ? info.positions[static_cast<std::size_t>(i)] : 0);
    }
    ar.writeFloat(info.onStageDuration);
    storeEffects(ar, info.transOutEffects);
    ar.writeFloat(info.transOutDuration);
    storeFlag(ar, info.repeatShow);
}

bool loadParams(ByteArchive& ar, compiler::AutoShowParams::Info& info)
{
    using compiler::AutoShowTypes;
    // Ranged fields never see a raw value: everything is read as a plain int first.
    compiler::AutoShowParams::Info in;
    const int quality = ar.takeI32();
    const int fps = ar.takeI32();
    const int margin = ar.takeI32();
    in.viewport.left = ar.takeI32();
    in.viewport.top = ar.takeI32();
    in.viewport.right = ar.takeI32();
    in.viewport.bottom = ar.takeI32();
    in.targetFsMode.Width = ar.takeU32();
    in.targetFsMode.Height = ar.takeU32();
    in.targetFsMode.RefreshRate = ar.takeU32();
    in.targetFsMode.Format = ar.takeU32();
    loadEffects(ar, in.transInEffects);
    in.transInDelay = ar.takeFloat();
    in.transInDuration = ar.takeFloat();
    in.numImagesPerInterval = ar.takeI32();
    in.transInFront = loadFlag(ar);
    in.staticScaleOptions.option = ar.takeI32();
    in.staticScaleOptions.maxWidth = ar.takeI32();
    in.staticScaleOptions.maxHeight = ar.takeI32();
    in.randomOrder = loadFlag(ar);
    in.numPositions = ar.takeI32();
    for (auto& position : in.positions) {
        const int value = ar.takeI32();
        const bool onScreen = value >= script::Center && value <= script::BottomRight;
        position = onScreen ? static_cast<script::CentroidPositionType>(value) : script::Center;
    }
    in.onStageDuration = ar.takeFloat();
    loadEffects(ar, in.transOutEffects);
    in.transOutDuration = ar.takeFloat();
    in.repeatShow = loadFlag(ar);
    if (ar.failed()) {
        return false;
    }
    compiler::AutoShowParams::setRangedFields(in, quality, fps, margin);
    compiler::AutoShowParams::clampInfo(in);
    info = in;
    return true;
}

void scaleDownSize(int& width, int& height)
{
    if (width > height && width > 1280) {
        const double ratio = 1280.0 / width;
        height = static_cast<int>(height * ratio);
        width = 1280;
    } else if (height > 1024) {
        const double ratio = 1024.0 / height;
        width = static_cast<int>(width * ratio);
        height = 1024;
    }
    // A sliver of a panorama must keep at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
}

} // namespace corvala::archive

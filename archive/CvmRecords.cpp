#include "archive/CvmRecords.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvala::archive {

namespace {

// Each helper moves one field in the archive's direction. A read that fails
// leaves the field as it was and fails the archive, which the record checks once.

void field(ByteArchive& ar, std::uint32_t& v)
{
    if (ar.isStoring()) {
        ar.writeU32(v);
    } else {
        ar.readU32(v);
    }
}

void field(ByteArchive& ar, std::int32_t& v)
{
    if (ar.isStoring()) {
        ar.writeI32(v);
    } else {
        ar.readI32(v);
    }
}

void field(ByteArchive& ar, std::uint64_t& v)
{
    if (ar.isStoring()) {
        ar.writeU64(v);
    } else {
        ar.readU64(v);
    }
}

void field(ByteArchive& ar, float& v)
{
    if (ar.isStoring()) {
        ar.writeFloat(v);
    } else {
        ar.readFloat(v);
    }
}

void field(ByteArchive& ar, bool& v)
{
    if (ar.isStoring()) {
        ar.writeBool(v);
    } else {
        ar.readBool(v);
    }
}

// Zeros when storing, passed over when loading.
void reserved(ByteArchive& ar, std::size_t count)
{
    if (ar.isStoring()) {
        for (std::size_t i = 0; i < count; ++i) {
            ar.writeU8(0);
        }
    } else {
        ar.skip(count);
    }
}

// A boolean is one byte followed by three reserved ones.
void flag(ByteArchive& ar, bool& v)
{
    field(ar, v);
    reserved(ar, 3);
}

template <std::size_t N> void effects(ByteArchive& ar, std::array<bool, N>& on)
{
    for (bool& effect : on) {
        field(ar, effect);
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

void serializeName(ByteArchive& ar, std::string& name, std::size_t field)
{
    if (ar.isStoring()) {
        const std::string fitted = fitName(name, field);
        ar.writeBytes(fitted.data(), fitted.size());
        reserved(ar, field - fitted.size());
        return;
    }
    std::string raw(field, '\0');
    if (!ar.readBytes(raw.data(), field)) {
        name.clear();
        return;
    }
    raw.resize(std::strlen(raw.c_str()));
    name = std::move(raw);
}

CvmTrailer::CvmTrailer()
{
    std::memcpy(magic.data(), cvmMagic, magic.size());
}

bool CvmTrailer::hasMagic() const
{
    return std::memcmp(magic.data(), cvmMagic, magic.size()) == 0;
}

bool CvmTrailer::serialize(ByteArchive& ar)
{
    field(ar, version);
    if (ar.isStoring()) {
        ar.writeBytes(magic.data(), magic.size());
    } else {
        ar.readBytes(magic.data(), magic.size());
    }
    return !ar.failed();
}

bool CvmTocImgRecord::serialize(ByteArchive& ar)
{
    field(ar, width);
    field(ar, height);
    serializeName(ar, name, cvmNameField);
    field(ar, offset);
    field(ar, size);
    return !ar.failed();
}

bool CvmTocAudioRecord::serialize(ByteArchive& ar)
{
    field(ar, isDelay);
    field(ar, delay);
    serializeName(ar, name, cvmNameField);
    field(ar, offset);
    field(ar, size);
    return !ar.failed();
}

bool CvmChannelInfo::serialize(ByteArchive& ar)
{
    field(ar, repeat);
    field(ar, volume);
    field(ar, balance);
    field(ar, itemCount);
    field(ar, tocOffset);
    return !ar.failed();
}

bool CvmBackgroundRecord::serialize(ByteArchive& ar)
{
    field(ar, colour);
    field(ar, imageType);
    field(ar, imageLayout);
    return !ar.failed();
}

bool CvmHeader::serialize(ByteArchive& ar)
{
    reserved(ar, 4);
    field(ar, allowExtraction);
    field(ar, paramsOffset);
    field(ar, paramsSize);
    field(ar, backgroundOffset);
    field(ar, backgroundSize);
    backgroundImage.serialize(ar);
    channel1.serialize(ar);
    channel2.serialize(ar);
    field(ar, imageCount);
    reserved(ar, 4);
    field(ar, imageTocOffset);
    reserved(ar, 8);
    return !ar.failed();
}

bool CvmInstallTrailer::serialize(ByteArchive& ar)
{
    serializeName(ar, saverName, cvmSaverNameField);
    field(ar, stubSize);
    return !ar.failed();
}

bool serializeParams(ByteArchive& ar, compiler::AutoShowParams::Info& info)
{
    using compiler::AutoShowParams;
    // The record is moved through a copy: storing leaves the caller's values alone
    // while slots are zeroed below, and loading changes info only when it succeeds.
    AutoShowParams::Info in = info;
    // Ranged fields never see a raw value: they travel as plain ints.
    std::int32_t quality = in.imageQuality;
    std::int32_t fps = in.framesPerSec;
    std::int32_t margin = in.margin;
    field(ar, quality);
    field(ar, fps);
    field(ar, margin);
    field(ar, in.viewport.left);
    field(ar, in.viewport.top);
    field(ar, in.viewport.right);
    field(ar, in.viewport.bottom);
    field(ar, in.targetFsMode.Width);
    field(ar, in.targetFsMode.Height);
    field(ar, in.targetFsMode.RefreshRate);
    field(ar, in.targetFsMode.Format);
    effects(ar, in.transInEffects);
    field(ar, in.transInDelay);
    field(ar, in.transInDuration);
    field(ar, in.numImagesPerInterval);
    flag(ar, in.transInFront);
    field(ar, in.staticScaleOptions.option);
    field(ar, in.staticScaleOptions.maxWidth);
    field(ar, in.staticScaleOptions.maxHeight);
    flag(ar, in.randomOrder);
    if (ar.isStoring()) {
        in.numPositions = std::clamp(in.numPositions, 0, AutoShowParams::MaxPositions);
        // Slots past the count carry no meaning; zero keeps the bytes reproducible.
        std::fill(in.positions.begin() + in.numPositions, in.positions.end(), script::CentroidPositionType{});
    }
    field(ar, in.numPositions);
    for (auto& position : in.positions) {
        std::int32_t value = position;
        field(ar, value);
        // A loaded slot that names no place on the screen becomes the centre.
        const bool onScreen = value >= script::Center && value <= script::BottomRight;
        position = onScreen ? static_cast<script::CentroidPositionType>(value) : script::Center;
    }
    field(ar, in.onStageDuration);
    effects(ar, in.transOutEffects);
    field(ar, in.transOutDuration);
    flag(ar, in.repeatShow);
    if (ar.isStoring()) {
        return true;
    }
    if (ar.failed()) {
        return false;
    }
    AutoShowParams::setRangedFields(in, quality, fps, margin);
    AutoShowParams::clampInfo(in);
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

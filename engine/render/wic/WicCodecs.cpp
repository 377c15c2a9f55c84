// The lean picture path's codecs on Windows: JPEG and PNG through the Windows
// Imaging Component, from bytes in memory, with the same sizes, limits and
// refusals as libjpeg-turbo and libpng give on Linux.
#include "base/PictureHeader.h"
#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureLimits.h"

#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace corvala::render::codecs {

namespace {

// Holds one COM reference.
template <typename T> class Com {
public:
    Com() = default;
    ~Com() { reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** put()
    {
        reset();
        return &m_p;
    }
    explicit operator bool() const { return m_p != nullptr; }
    void reset()
    {
        if (m_p != nullptr) {
            m_p->Release();
            m_p = nullptr;
        }
    }

private:
    T* m_p = nullptr;
};

// COM is set up per thread: pictures are decoded on the image worker as well as
// on the UI thread. Each thread keeps its own imaging factory.
class ThreadImaging {
public:
    ThreadImaging()
    {
        const HRESULT init = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        m_uninitialize = SUCCEEDED(init);
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           reinterpret_cast<void**>(m_factory.put()));
    }
    ~ThreadImaging()
    {
        m_factory.reset();
        if (m_uninitialize) {
            ::CoUninitialize();
        }
    }
    IWICImagingFactory* factory() const { return m_factory.get(); }

private:
    Com<IWICImagingFactory> m_factory;
    bool m_uninitialize = false;
};

IWICImagingFactory* imagingFactory()
{
    thread_local ThreadImaging imaging;
    return imaging.factory();
}

// A picture's first frame, when the bytes hold a picture of the container
// format asked for and of an acceptable size.
struct Frame {
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    int width = 0;
    int height = 0;
};

bool openFrame(const std::uint8_t* data, std::size_t size, const GUID& container, Frame& out)
{
    IWICImagingFactory* factory = imagingFactory();
    if (factory == nullptr || data == nullptr || size == 0 || size > maxPictureFileBytes) {
        return false;
    }
    // Some decoders (Wine's) decode the whole picture as soon as they are made,
    // before its size can be asked: a header declaring a gigantic picture is
    // refused before any decoder sees it.
    const base::PictureFormat format =
        IsEqualGUID(container, GUID_ContainerFormatJpeg) ? base::PictureFormat::Jpeg : base::PictureFormat::Png;
    const base::HeaderSize declared = base::readPictureHeaderSize(format, data, size);
    if (declared.status == base::HeaderSizeStatus::Known &&
        !isAcceptablePictureSize(static_cast<std::uint64_t>(declared.width),
                                 static_cast<std::uint64_t>(declared.height))) {
        return false;
    }
    // The stream reads the caller's bytes where they are; they outlive the frame.
    if (FAILED(factory->CreateStream(out.stream.put())) ||
        FAILED(out.stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(out.stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                out.decoder.put()))) {
        return false;
    }
    GUID found{};
    if (FAILED(out.decoder->GetContainerFormat(&found)) || !IsEqualGUID(found, container) ||
        FAILED(out.decoder->GetFrame(0, out.frame.put()))) {
        return false;
    }
    UINT w = 0, h = 0;
    if (FAILED(out.frame->GetSize(&w, &h)) || !isAcceptablePictureSize(w, h)) {
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

// The whole frame as RGBA, or as much of it as the source gives at this size.
bool copyRgba(IWICBitmapSource* source, PixelBuffer& out)
{
    Com<IWICFormatConverter> converter;
    IWICImagingFactory* factory = imagingFactory();
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return false;
    }
    UINT w = 0, h = 0;
    if (FAILED(converter->GetSize(&w, &h)) || !isAcceptablePictureSize(w, h)) {
        return false;
    }
    out.allocate(static_cast<int>(w), static_cast<int>(h));
    return SUCCEEDED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(out.byteSize()), out.rgba.data()));
}

// The decoder reads a JPEG cut short as if grey followed; a cut file is a broken
// picture. Markers cannot occur inside the coded data (a 0xFF there is always
// followed by 0x00), so a complete file has its end marker after the scan.
bool hasEndOfImage(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* end = data + size;
    const std::uint8_t marker[] = {0xFF, 0xD9};
    return std::search(data, end, std::begin(marker), std::end(marker)) != end;
}

// Averages factor x factor blocks: the reduction libjpeg-turbo makes in the DCT
// domain at 1/2, 1/4 and 1/8. The interface through which Windows' JPEG decoder
// scales while decoding is missing from this toolchain's headers (and from
// Wine), so the picture is decoded whole and reduced here.
void shrinkBy(const PixelBuffer& full, int factor, int width, int height, PixelBuffer& out)
{
    out.allocate(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int dy = 0; dy < factor && y * factor + dy < full.height; ++dy) {
                for (int dx = 0; dx < factor && x * factor + dx < full.width; ++dx) {
                    const std::uint8_t* p =
                        &full.rgba[(static_cast<std::size_t>(y * factor + dy) * full.width + x * factor + dx) * 4];
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                    ++count;
                }
            }
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / std::max(count, 1u));
            }
        }
    }
}

} // namespace

bool readJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    Frame frame;
    if (!openFrame(data, size, GUID_ContainerFormatJpeg, frame)) {
        return false;
    }
    width = frame.width;
    height = frame.height;
    return true;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, int minWidth, int minHeight, PixelBuffer& out)
{
    Frame frame;
    if (!openFrame(data, size, GUID_ContainerFormatJpeg, frame) || !hasEndOfImage(data, size)) {
        return false;
    }
    // Printing colours are refused as libjpeg-turbo refuses them on Linux, so a
    // show draws the same pictures on both systems. (The archives the builder
    // writes hold only RGB JPEGs.)
    WICPixelFormatGUID format{};
    if (FAILED(frame.frame->GetPixelFormat(&format)) || IsEqualGUID(format, GUID_WICPixelFormat32bppCMYK)) {
        return false;
    }
    // The smallest of the scales every JPEG decoder offers (1/8, 1/4, 1/2) that
    // still covers the request without enlarging; sizes round up as the DCT
    // scaling's do.
    int factor = 1;
    for (const int f : {8, 4, 2}) {
        const int w = (frame.width + f - 1) / f;
        const int h = (frame.height + f - 1) / f;
        if (w >= minWidth && h >= minHeight) {
            factor = f;
            break;
        }
    }
    const int width = (frame.width + factor - 1) / factor;
    const int height = (frame.height + factor - 1) / factor;
    if (factor == 1) {
        return copyRgba(frame.frame.get(), out);
    }
    PixelBuffer full;
    if (!copyRgba(frame.frame.get(), full)) {
        return false;
    }
    shrinkBy(full, factor, width, height, out);
    return true;
}

bool readPngSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    Frame frame;
    if (!openFrame(data, size, GUID_ContainerFormatPng, frame)) {
        return false;
    }
    width = frame.width;
    height = frame.height;
    return true;
}

bool decodePng(const std::uint8_t* data, std::size_t size, PixelBuffer& out)
{
    Frame frame;
    return openFrame(data, size, GUID_ContainerFormatPng, frame) && copyRgba(frame.frame.get(), out);
}

} // namespace corvala::render::codecs

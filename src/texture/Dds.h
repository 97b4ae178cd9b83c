#pragma once
// DirectDraw Surface files: the 124-byte header, an image in memory, the ".btc"/".dds" search
// along the image path that the texture read callback runs, and rasters from DDS images.

#include <cstdint>

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"

struct RwStream;

constexpr uint32_t DDS_MAGIC = 0x20534444;       // "DDS "
constexpr uint32_t DDS_FOURCC_BTC = 0x20435442;  // "BTC "
constexpr uint32_t DDS_FOURCC_DXT1 = 0x31545844;
constexpr uint32_t DDS_FOURCC_DXT5 = 0x35545844;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_PALETTEINDEXED4 = 0x8;
constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x20;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_RGBA = 0x41;
constexpr uint32_t DDSD_LINEARSIZE = 0x80000;

struct _DDS_PIXELFORMAT
{
    uint32_t dwSize, dwFlags, dwFourCC, dwBitsPerPixel;
    uint32_t dwRedBitMask, dwGreenBitMask, dwBlueBitMask, dwAlphaBitMask;
};
static_assert(sizeof(_DDS_PIXELFORMAT) == 32);

struct _DDS_HEADER
{
    uint32_t dwSize, dwFlags, dwHeight, dwWidth, dwLinearSize, dwBackBufferCount, dwMipMapCount;
    uint32_t dwReserved[11];
    _DDS_PIXELFORMAT ddpfPixelFormat;
    uint32_t dwSurfaceFlags, dwCubemapFlags;
    uint32_t dwReserved2[3];
};
static_assert(sizeof(_DDS_HEADER) == 124);

// Largest width or height accepted from a file.
constexpr uint32_t DDS_MAX_DIMENSION = 4096;

class CDDSImage
{
public:
    CDDSImage() = default;
    CDDSImage(const CDDSImage&) = delete;
    CDDSImage& operator=(const CDDSImage&) = delete;
    virtual ~CDDSImage();

    // 1 when the file was read; 0 for no file, bad magic, no memory, a size the file cannot
    // hold or a short read (one diagnostic line for a bad file).
    int ReadDDSFile(const char* pszFileName);
    // The same from an open stream (the caller closes it); the name is for the diagnostic.
    int ReadDDSStream(RwStream* pStream, const char* pszFileName);
    int Create(uint32_t width, uint32_t height, uint32_t mipmapCount,
               const _DDS_PIXELFORMAT* pPixelFormat, uint32_t dwPixelDataSize);
    static uint64_t GetPixelDataSize(uint32_t width, uint32_t height, uint32_t mipmapCount,
                                     const _DDS_PIXELFORMAT* pPixelFormat);
    void Free();

    _DDS_HEADER m_header{};
    uint8_t* m_pPixelData = nullptr;
    uint8_t* m_pPaletteData = nullptr;
    uint32_t m_dwPixelDataSize = 0;
    uint32_t m_dwPaletteDataSize = 0;
    uint8_t m_bInPlace = 0;
    uint32_t m_dwMagic = 0;
};

uint64_t DXT_ImageSize(const _DDS_PIXELFORMAT* pPixelFormat, uint32_t width, uint32_t height,
                       uint32_t mipmaps);
RwRaster* _CreateRasterFromDDSImage(const CDDSImage* pDDSImage);

// Length of the buffer the candidate file names are built in.
constexpr int BTC_SEARCH_BUFFER = 256;

// The texture read callback: name + ".btc", then name + ".dds", for each image-path entry.
// Absolute names and names with ".." are refused, so lookups stay inside the image path.
RwTexture* BtcTextureRead(const RwChar* name, const RwChar* maskName);
// Installs BtcTextureRead in front of the current callback, which runs when it finds nothing.
void BtcTexture_InstallReadCallBack();
// Reads one file; a texture named name or null.
RwTexture* _TextureRead(const RwChar* name, const RwChar* pathName);

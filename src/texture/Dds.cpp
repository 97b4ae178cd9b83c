// DDS containers and the texture read callback that finds ".btc" and ".dds" files.

#include "src/texture/Dds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel/Diag.h"
#include "src/stream/Stream.h"
#include "src/texture/ZUDTexture.h"

namespace
{

// Turns texture names into textures by searching the image path for ".btc" and ".dds" files, both
// read as DDS containers. The installed callback runs BtcTextureRead first and falls back to the
// callback saved here. BtcTextureRead tries each path entry and hands candidates to _TextureRead,
// which loads the file into a CDDSImage. From there a BTC payload goes to
// ZUDTexture_CreateTexture, while paletted and RGB data is copied into a new raster.
// BtcTexture_InstallReadCallBack has to run before the callback takes part.
RwTextureCallBackRead _nextReadCallBack = nullptr;

bool _IsDXT(const _DDS_PIXELFORMAT* pf)
{
    // The code is four characters with the digit in the top byte, so the range test bounds the
    // digit from 1 to 5. The masked compare is still needed, since codes with other lower bytes
    // can fall inside that range.
    return (pf->dwFlags & DDPF_FOURCC) && pf->dwFourCC >= DDS_FOURCC_DXT1 &&
           pf->dwFourCC <= DDS_FOURCC_DXT5 &&
           (pf->dwFourCC & 0x00FFFFFF) == (DDS_FOURCC_DXT1 & 0x00FFFFFF);
}

uint64_t _SumTexels(uint32_t w, uint32_t h, uint32_t mips)
{
    uint64_t sum = 0;
    // A count of 0 is taken as one level, and sides stop at 1: 4x4 with 3 levels gives 16 + 4 + 1
    // = 21.
    for (uint32_t i = 0; i < (mips == 0 ? 1 : mips); ++i)
    {
        sum += static_cast<uint64_t>(w) * h;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return sum;
}

bool _ReadAll(RwStream* s, void* dst, uint32_t n)
{
    // Zero bytes count as read, so an image without a palette can pass its null palette pointer.
    return n == 0 || RwStreamRead(s, dst, n) == n;
}

// A name that would leave the image path: absolute, drive-qualified or with "..".
bool _Refused(const char* name)
{
    // Setting bit 0x20 folds letters to lower case for the drive test. The last test refuses ".."
    // anywhere, so a plain name like "a..b" is turned away as well.
    return name[0] == '\\' || name[0] == '/' ||
           (((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') && name[1] == ':') ||
           std::strstr(name, "..") != nullptr;
}

RwTexture* _ChainedRead(const RwChar* name, const RwChar* maskName)
{
    // The path search goes first, so a ".btc" or ".dds" file wins over anything the saved callback
    // would find under the same name.
    RwTexture* t = BtcTextureRead(name, maskName);
    if (t == nullptr && _nextReadCallBack != nullptr)
        t = _nextReadCallBack(name, maskName);
    return t;
}

}  // namespace

CDDSImage::~CDDSImage()
{
    Free();
}

void CDDSImage::Free()
{
    // The magic doubles as the mark that Create finished and the buffers belong to this object.
    // Clearing it below makes a second Free harmless, and in-place data is left to its owner.
    if (!m_bInPlace && m_dwMagic == DDS_MAGIC)
    {
        std::free(m_pPixelData);
        std::free(m_pPaletteData);
    }
    m_pPixelData = m_pPaletteData = nullptr;
    m_dwPixelDataSize = m_dwPaletteDataSize = 0;
    m_dwMagic = 0;
}

uint64_t DXT_ImageSize(const _DDS_PIXELFORMAT* pf, uint32_t width, uint32_t height,
                       uint32_t mipmaps)
{
    if (!_IsDXT(pf))
        return 0;
    const uint64_t blockBytes = pf->dwFourCC == DDS_FOURCC_DXT1 ? 8 : 16;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < (mipmaps == 0 ? 1 : mipmaps); ++i)
    {
        // Each level counts at least one block. 8x8 DXT1 with 4 levels is 4, 1, 1 and 1 blocks of
        // 8 bytes, 56 in all.
        const uint64_t blocks = static_cast<uint64_t>(width) * height / 16;
        sum += (blocks > 0 ? blocks : 1) * blockBytes;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return sum;
}

uint64_t CDDSImage::GetPixelDataSize(uint32_t width, uint32_t height, uint32_t mipmapCount,
                                     const _DDS_PIXELFORMAT* pf)
{
    // A BTC payload's size cannot be worked out from the dimensions, so 0 is returned and the
    // caller has to supply it. Create fails when both are 0.
    if (pf->dwFlags & DDPF_FOURCC)
        return pf->dwFourCC == DDS_FOURCC_BTC ? 0 : DXT_ImageSize(pf, width, height, mipmapCount);
    const uint64_t texels = _SumTexels(width, height, mipmapCount);
    if (pf->dwFlags & DDPF_PALETTEINDEXED4)
        return texels / 2;
    if (pf->dwFlags & DDPF_PALETTEINDEXED8)
        return texels;
    return texels * pf->dwBitsPerPixel / 8;
}

int CDDSImage::Create(uint32_t width, uint32_t height, uint32_t mipmapCount,
                      const _DDS_PIXELFORMAT* pf, uint32_t dwPixelDataSize)
{
    Free();
    uint64_t size = dwPixelDataSize;
    // A DXT size is worked out even when the caller gives one; for other formats a nonzero size
    // from the caller is taken as it is.
    if (size == 0 || _IsDXT(pf))
        size = GetPixelDataSize(width, height, mipmapCount, pf);
    // The limit also keeps the size within the 32-bit fields it is stored in further down.
    if (size == 0 || size > 0x7FFFFFFF)
        return 0;
    // pf must not point into this object's m_header, because the header is cleared before *pf is
    // copied. ReadDDSStream passes a local header for that reason to hold.
    std::memset(&m_header, 0, sizeof(m_header));
    m_header.dwSize = 124;
    m_header.dwFlags = 0x1007 | (mipmapCount >= 2 ? 0x400008 : 0);
    m_header.dwWidth = width;
    m_header.dwHeight = height;
    m_header.dwMipMapCount = mipmapCount == 0 ? 1 : mipmapCount;
    m_header.ddpfPixelFormat = *pf;
    if (pf->dwFlags & DDPF_FOURCC)
    {
        m_header.dwFlags |= DDSD_LINEARSIZE;
        m_header.dwLinearSize = static_cast<uint32_t>(size);
    }
    m_pPixelData = static_cast<uint8_t*>(std::malloc(size));
    if (m_pPixelData == nullptr)
        return 0;
    // 16 or 256 entries of 4 bytes. The 4-bit flag wins if both are set, as it does in
    // GetPixelDataSize.
    const uint32_t pal = (pf->dwFlags & DDPF_PALETTEINDEXED4)   ? 64
                         : (pf->dwFlags & DDPF_PALETTEINDEXED8) ? 1024
                                                                : 0;
    if (pal != 0)
    {
        m_pPaletteData = static_cast<uint8_t*>(std::malloc(pal));
        if (m_pPaletteData == nullptr)
        {
            // Freed by hand because the magic is not set yet, so Free would skip this buffer.
            std::free(m_pPixelData);
            m_pPixelData = nullptr;
            return 0;
        }
    }
    m_dwPixelDataSize = static_cast<uint32_t>(size);
    m_dwPaletteDataSize = pal;
    m_bInPlace = 0;
    // Set last, once both buffers exist, since Free relies on it.
    m_dwMagic = DDS_MAGIC;
    return 1;
}

int CDDSImage::ReadDDSFile(const char* pszFileName)
{
    Free();
    RwStream* s = RwStreamOpen(rwSTREAMFILENAME, rwSTREAMREAD, pszFileName);
    if (s == nullptr)
        return 0;
    // The stream is closed whether or not the read worked. After a failure ReadDDSStream has
    // already emptied the object.
    const int ok = ReadDDSStream(s, pszFileName);
    RwStreamClose(s, nullptr);
    return ok;
}

int CDDSImage::ReadDDSStream(RwStream* s, const char* pszFileName)
{
    Free();
    uint32_t magic = 0;
    _DDS_HEADER h{};
    bool ok = _ReadAll(s, &magic, 4) && magic == DDS_MAGIC && _ReadAll(s, &h, sizeof(h));
    if (ok && (h.dwWidth == 0 || h.dwHeight == 0 || h.dwWidth > DDS_MAX_DIMENSION ||
               h.dwHeight > DDS_MAX_DIMENSION || h.dwMipMapCount > 16))
    {
        DIAG("%s: bad DDS size %ux%u with %u levels", pszFileName, h.dwWidth, h.dwHeight,
             h.dwMipMapCount);
        ok = false;
    }
    if (ok)
    {
        // The data must be in the file: a size the file cannot hold is refused before allocating.
        const uint32_t given = (h.dwFlags & DDSD_LINEARSIZE) ? h.dwLinearSize : 0;
        // Follows the same choice as Create, which gets the same given value: the linear size
        // unless it is 0 or the format is DXT. If the two differed, the size checked here would
        // not be the size allocated.
        const uint64_t want =
            given != 0 && !_IsDXT(&h.ddpfPixelFormat)
                ? given
                : GetPixelDataSize(h.dwWidth, h.dwHeight, h.dwMipMapCount, &h.ddpfPixelFormat);
        // Paletted and RGB images become a raster of their full size: that is tied to the data
        // too, whatever a linear size says.
        const bool bRaster = (h.ddpfPixelFormat.dwFlags &
                              (DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8 | DDPF_RGB)) != 0;
        // Bits per texel of the raster that _CreateRasterFromDDSImage will make, not of the file's
        // pixels. RGB therefore counts as 16, whatever depth the file states.
        const uint64_t bits = (h.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED4)   ? 4
                              : (h.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8) ? 8
                                                                                   : 16;
        if (!_rwStreamCountFits(s, want, 1) ||
            (bRaster && !_rwStreamRasterFits(s, h.dwWidth, h.dwHeight, bits)))
        {
            DIAG("%s: DDS data of %llu bytes is longer than the file", pszFileName,
                 static_cast<unsigned long long>(want));
            ok = false;
        }
        ok = ok && Create(h.dwWidth, h.dwHeight, h.dwMipMapCount, &h.ddpfPixelFormat, given);
        // The palette follows the pixels in the file. The size check above covered only the
        // pixels, so a missing palette shows up here.
        ok = ok && _ReadAll(s, m_pPixelData, m_dwPixelDataSize) &&
             _ReadAll(s, m_pPaletteData, m_dwPaletteDataSize);
        // The magic is set only if Create worked, so this line reports failed reads and does not
        // add a second message to a refusal above.
        if (!ok && m_dwMagic == DDS_MAGIC)
            DIAG("%s: DDS file is short", pszFileName);
    }
    // Also gives back buffers that were allocated but only partly filled.
    if (!ok)
        Free();
    return ok ? 1 : 0;
}

RwRaster* _CreateRasterFromDDSImage(const CDDSImage* img)
{
    const _DDS_PIXELFORMAT& pf = img->m_header.ddpfPixelFormat;
    RwInt32 format = 0;
    RwInt32 depth = 0;
    // The same precedence as Create, so the palette read matches the raster made.
    if (pf.dwFlags & DDPF_PALETTEINDEXED4)
        format = rwRASTERFORMATPAL4 | rwRASTERFORMAT8888, depth = 4;
    else if (pf.dwFlags & DDPF_PALETTEINDEXED8)
        format = rwRASTERFORMATPAL8 | rwRASTERFORMAT8888, depth = 8;
    else if ((pf.dwFlags & DDPF_RGB) && pf.dwBitsPerPixel != 0)
        format = rwRASTERFORMAT1555, depth = 16;
    else
        return nullptr;
    const uint32_t mips = img->m_header.dwMipMapCount;
    if (mips > 1)
        format |= rwRASTERFORMATMIPMAP;
    RwRaster* r = RwRasterCreate(static_cast<RwInt32>(img->m_header.dwWidth),
                                 static_cast<RwInt32>(img->m_header.dwHeight), depth,
                                 rwRASTERTYPETEXTURE | format);
    if (r == nullptr)
        return nullptr;
    // Takes the smaller of the raster's and the image's level counts, so neither side is walked
    // past its last level.
    const RwInt32 levels = RwRasterGetNumLevels(r) < static_cast<RwInt32>(mips < 1 ? 1 : mips)
                               ? RwRasterGetNumLevels(r)
                               : static_cast<RwInt32>(mips < 1 ? 1 : mips);
    const uint8_t* src = img->m_pPixelData;
    const uint8_t* end = src + img->m_dwPixelDataSize;
    uint32_t w = img->m_header.dwWidth, h = img->m_header.dwHeight;
    for (RwInt32 level = 0; level < levels; ++level)
    {
        // A failed lock ends the copy but not the function: the raster is still returned with the
        // levels filled so far.
        RwUInt8* dst = RwRasterLock(r, static_cast<RwUInt8>(level), rwRASTERLOCKWRITE);
        if (dst == nullptr)
            break;
        const RwInt32 stride = RwRasterGetStride(r);
        const uint32_t srcBpp = pf.dwBitsPerPixel == 16 && !(pf.dwFlags & 0x28) ? 16 : 0;
        const size_t rowBytes = srcBpp == 16 ? w * 2 : depth == 4 ? (w + 1) / 2 : w;
        bool fits = true;
        for (uint32_t y = 0; y < h && fits; ++y)
        {
            // Tested for each row against the bytes left. When they run out, the level is
            // unlocked, the remaining levels are left unwritten and the raster is still returned.
            if (static_cast<size_t>(end - src) < rowBytes)
            {
                fits = false;
                break;
            }
            if (srcBpp == 16)
            {
                auto* d = reinterpret_cast<RwUInt16*>(dst + static_cast<size_t>(y) * stride);
                for (uint32_t x = 0; x < w; ++x)
                {
                    const uint16_t c = static_cast<uint16_t>(src[2 * x] | (src[2 * x + 1] << 8));
                    // 5-6-5 (red on top) into 1555 with the lowest green bit dropped.
                    const uint16_t rr = (c >> 11) & 0x1F, gg = (c >> 6) & 0x1F, bb = c & 0x1F;
                    // Red ends up in the low bits and the top bit is always set: 0xF800, pure red,
                    // becomes 0x801F, and 0x07E0, pure green, becomes 0x83E0.
                    d[x] = static_cast<RwUInt16>(0x8000 | (bb << 10) | (gg << 5) | rr);
                }
            }
            else
            {
                // Copies no more than the stride, so a row cannot spill into the next one. src
                // still moves on by the full row, which keeps later rows in step.
                std::memcpy(dst + static_cast<size_t>(y) * stride, src,
                            rowBytes < static_cast<size_t>(stride) ? rowBytes
                                                                   : static_cast<size_t>(stride));
            }
            src += rowBytes;
        }
        RwRasterUnlock(r);
        if (!fits)
            break;
        // Halves as _SumTexels does when the buffer is sized, with 1 as the smallest side.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (depth <= 8 && img->m_pPaletteData != nullptr)
    {
        RwUInt8* pal = RwRasterLockPalette(r, rwRASTERLOCKWRITE);
        if (pal != nullptr)
        {
            const int entries = depth == 4 ? 16 : 256;
            // Needs 64 bytes for 16 entries or 1024 for 256, the sizes Create allocates.
            if (img->m_dwPaletteDataSize >= static_cast<uint32_t>(4 * entries))
            {
                ZUDTexture_ConvertPalette8888(32, entries, img->m_pPaletteData, pal);
                // Only 256-entry palettes are reordered, in place and after the conversion has
                // written them.
                if (entries == 256)
                    ZUDTexture_PaletteToKitOrder(pal, 4);
            }
            RwRasterUnlockPalette(r);
        }
    }
    return r;
}

RwTexture* _TextureRead(const RwChar* name, const RwChar* pathName)
{
    // A missing file is the normal case during the path search, so it returns null without a
    // message.
    if (!RwOsGetFileInterface()->rwfexist(pathName))
        return nullptr;
    CDDSImage img;
    if (!img.ReadDDSFile(pathName))
        return nullptr;
    const _DDS_PIXELFORMAT& pf = img.m_header.ddpfPixelFormat;
    if (pf.dwFlags & DDPF_FOURCC)
    {
        // DXT files can be loaded by CDDSImage but yield no texture here; BTC is the only
        // four-character format accepted.
        if (pf.dwFourCC != DDS_FOURCC_BTC || !(img.m_header.dwFlags & DDSD_LINEARSIZE))
            return nullptr;
        // The copy is gone once this block returns, so the new texture must not depend on these
        // bytes afterwards.
        std::vector<uint8_t> copy(img.m_pPixelData, img.m_pPixelData + img.m_dwPixelDataSize);
        return ZUDTexture_CreateTexture(name, copy.data(), copy.size());
    }
    RwRaster* r = _CreateRasterFromDDSImage(&img);
    if (r == nullptr)
        return nullptr;
    RwTexture* t = RwTextureCreate(r);
    if (t == nullptr)
    {
        // No texture took over the raster, so it has to be destroyed here or it would leak.
        RwRasterDestroy(r);
        return nullptr;
    }
    RwTextureSetName(t, name);
    if (pf.dwFlags & (DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8))
    {
        const int entries = static_cast<int>(img.m_dwPaletteDataSize / 4);
        // Byte 3 of each entry is its alpha, and 0x80 counts as opaque. A single entry with
        // another value marks the whole texture as having alpha. The file's own palette is tested,
        // not the converted one.
        for (int i = 0; i < entries; ++i)
            if (img.m_pPaletteData[4 * i + 3] != 0x80)
            {
                ZUDTextureGetExtension(t)->flags |= ZUDTEX_ALPHA;
                break;
            }
    }
    return t;
}

RwTexture* BtcTextureRead(const RwChar* name, const RwChar*)
{
    if (name == nullptr || name[0] == 0 || _Refused(name))
        return nullptr;
    const RwChar* path = RwImageGetPath();
    const RwChar* p = path != nullptr ? path : "";
    static const char* const kExt[2] = {".btc", ".dds"};
    // Entries are joined to the name with nothing between, so each must end in its own separator.
    // Path "a/;b/" and name "wall" try a/wall.btc, a/wall.dds, b/wall.btc and b/wall.dds. The loop
    // runs at least once, so an empty path tries the bare name.
    do
    {
        const RwChar* sep = std::strchr(p, ';');
        const size_t len = sep != nullptr ? static_cast<size_t>(sep - p) : std::strlen(p);
        for (const char* ext : kExt)
        {
            char file[BTC_SEARCH_BUFFER];
            const int n =
                std::snprintf(file, sizeof(file), "%.*s%s%s", static_cast<int>(len), p, name, ext);
            if (n <= 0 || n >= BTC_SEARCH_BUFFER)
                continue;  // too long for the search buffer: never truncated into another name
            // A file that exists but fails to load also gives null, and the search goes on to the
            // next candidate.
            if (RwTexture* t = _TextureRead(name, file))
                return t;
        }
        p = sep != nullptr ? sep + 1 : nullptr;
    } while (p != nullptr);
    return nullptr;
}

void BtcTexture_InstallReadCallBack()
{
    const RwTextureCallBackRead current = RwTextureGetReadCallBack();
    // Installing twice must change nothing: saving _ChainedRead as its own successor would make it
    // call itself without end for a name it cannot find.
    if (current == _ChainedRead)
        return;
    _nextReadCallBack = current;
    RwTextureSetReadCallBack(_ChainedRead);
}

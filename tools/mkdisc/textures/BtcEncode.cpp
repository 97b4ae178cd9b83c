/*
 * Encodes square images into a block-compressed texture with four palettes, wraps such data in DDS
 * headers, writes plain DDS files, and draws test and logo images. The encoder reduces each 4 x 4
 * block to a pair of end colours, clusters the pairs into palettes, then picks a palette entry per
 * block and a blend code per texel. Errors are measured against the colours the decoder will
 * rebuild, not the ideal ones. Small mip levels store a direct palette index per texel.
 */
#include "tools/mkdisc/textures/BtcEncode.h"
#include "platform/kernel/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Channels in the order red, green, blue, alpha, each on a scale of 0 to 255.
struct Col
{
    float c[4];
};

Col Unpack(uint32_t v)
{
    return {{float(v & 0xFF), float((v >> 8) & 0xFF), float((v >> 16) & 0xFF), float(v >> 24)}};
}

// Squared distance, enough for comparisons. By default alpha is left out.
float Dist(const Col& a, const Col& b, int n = 3)
{
    float d = 0;
    for (int i = 0; i < n; ++i)
        d += (a.c[i] - b.c[i]) * (a.c[i] - b.c[i]);
    return d;
}

// Palette entry as stored, and the colour the decoder will see for it.
uint32_t Store(const Col& c, bool wide, Col* seen)
{
    int r = std::clamp(int(c.c[0] + 0.5f), 0, 255), g = std::clamp(int(c.c[1] + 0.5f), 0, 255),
        b = std::clamp(int(c.c[2] + 0.5f), 0, 255);
    if (wide)
    {
        *seen = {{float(r), float(g), float(b), 255}};
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFFu << 24;
    }
    // For (200, 100, 50) the stored fields are 25, 25 and 6, while the decoder sees (200, 96, 48):
    // it drops the lowest green bit and does not fill the low bits.
    const int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
    *seen = {{float(r5 << 3), float((g6 >> 1) << 3), float(b5 << 3), 255}};
    return uint32_t(r5 << 11 | g6 << 5 | b5);
}

// k-means over vectors of dim floats; answers k centres.
std::vector<std::vector<float>> KMeans(const std::vector<std::vector<float>>& pts, int k, int iters)
{
    std::vector<std::vector<float>> centres;
    if (pts.empty())
        return centres;
    const size_t dim = pts[0].size();
    // The starting centres are points at even steps through the list, so no random numbers are
    // needed. With more centres than points some repeat: 16 points and 256 centres use each point
    // 16 times.
    for (int i = 0; i < k; ++i)
        centres.push_back(pts[size_t(i) * pts.size() / size_t(k)]);
    std::vector<int> owner(pts.size(), 0);
    for (int it = 0; it < iters; ++it)
    {
        for (size_t p = 0; p < pts.size(); ++p)
        {
            float best = 1e30f;
            for (int c = 0; c < k; ++c)
            {
                float d = 0;
                for (size_t j = 0; j < dim; ++j)
                    d += (pts[p][j] - centres[c][j]) * (pts[p][j] - centres[c][j]);
                // The strict comparison gives a tie to the lowest index. Among equal centres the
                // first takes all the points and the others stay unused.
                if (d < best)
                    best = d, owner[p] = c;
            }
        }
        std::vector<std::vector<float>> sum(size_t(k), std::vector<float>(dim, 0));
        std::vector<int> count(size_t(k), 0);
        for (size_t p = 0; p < pts.size(); ++p)
        {
            for (size_t j = 0; j < dim; ++j)
                sum[owner[p]][j] += pts[p][j];
            ++count[owner[p]];
        }
        // A centre that owns no points keeps its place, which also avoids dividing by zero.
        for (int c = 0; c < k; ++c)
            if (count[c] > 0)
                for (size_t j = 0; j < dim; ++j)
                    centres[c][j] = sum[c][j] / float(count[c]);
    }
    return centres;
}

// Averages each 2 x 2 square of texels, alpha included, and rounds to nearest. The clamped
// coordinates repeat the edge texel when a side is already 1.
MkTex_tImage Half(const MkTex_tImage& in)
{
    MkTex_tImage o;
    o.iWidth = std::max(1, in.iWidth / 2);
    o.iHeight = std::max(1, in.iHeight / 2);
    o.aRgba.resize(size_t(o.iWidth) * o.iHeight);
    for (int y = 0; y < o.iHeight; ++y)
        for (int x = 0; x < o.iWidth; ++x)
        {
            float s[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = std::min(in.iWidth - 1, 2 * x + dx),
                              sy = std::min(in.iHeight - 1, 2 * y + dy);
                    const Col c = Unpack(in.aRgba[size_t(sy) * in.iWidth + sx]);
                    for (int i = 0; i < 4; ++i)
                        s[i] += c.c[i];
                }
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v |= uint32_t(int(s[i] / 4 + 0.5f)) << (8 * i);
            o.aRgba[size_t(y) * o.iWidth + x] = v;
        }
    return o;
}

}  // namespace

bool MkTex_EncodeBtc(const MkTex_tImage& img, const MkTex_tOptions& opt, std::vector<uint8_t>* pOut)
{
    const int W = img.iWidth, H = img.iHeight;
    // Accepts squares with a power-of-two side from 16 to 512. The lower bound ensures that mip
    // level 3, used below for the separate palette, exists. On failure pOut is left untouched.
    if (W != H || W < 16 || W > 512 || (W & (W - 1)) != 0 || img.aRgba.size() != size_t(W) * H)
        return false;
    const bool qbt1 = opt.eScheme == MKTEX_QBT1 || opt.eScheme == MKTEX_QBT1P8;
    const bool alpha = opt.eScheme == MKTEX_QBT2A;
    // The alpha scheme uses 32-bit palettes whatever the option says.
    const bool wide = opt.b32BitPalettes || alpha;
    const int maxK = opt.eScheme == MKTEX_QBT1P8 ? 128 : opt.eScheme == MKTEX_QBT2P8 ? 64 : 256;
    // A requested size replaces the scheme's default and is capped at 256, because a block's
    // palette index is stored in one byte.
    const int K = opt.iPaletteSize > 0 ? std::min(opt.iPaletteSize, 256) : maxK;
    // Decoder weights toward the first end colour, per code.
    const float w2[4] = {0, 0x2A / 128.f, 0x55 / 128.f, 1};
    // In the alpha scheme code 3 means a transparent texel, so its weight is skipped in the
    // searches and three blends remain.
    const float w2a[4] = {0, 0x40 / 128.f, 0x7F / 128.f, 1};
    const float* weights = alpha ? w2a : w2;
    const int codes = qbt1 ? 2 : 4;

    // End colours per block: the texels of lowest and highest brightness.
    const int BW = W / 4, BH = H / 4;
    std::vector<std::vector<float>> pairs;
    for (int by = 0; by < BH; ++by)
        for (int bx = 0; bx < BW; ++bx)
        {
            // In the alpha scheme, texels with alpha below 128 take no part in choosing the end
            // colours. If l1 is still negative afterwards, the whole block was transparent and
            // gets black for both.
            Col lo{}, hi{};
            float l0 = 1e9f, l1 = -1;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const Col c = Unpack(img.aRgba[size_t(by * 4 + y) * W + bx * 4 + x]);
                    if (alpha && c.c[3] < 128)
                        continue;
                    const float l = c.c[0] * 0.3f + c.c[1] * 0.59f + c.c[2] * 0.11f;
                    if (l < l0)
                        l0 = l, lo = c;
                    if (l > l1)
                        l1 = l, hi = c;
                }
            if (l1 < 0)
                lo = hi = Col{{0, 0, 0, 0}};
            // The bright end comes first. Clustering both ends as one six-number point keeps them
            // together, so a single index selects the pair.
            pairs.push_back({hi.c[0], hi.c[1], hi.c[2], lo.c[0], lo.c[1], lo.c[2]});
        }
    std::vector<std::vector<float>> centres = KMeans(pairs, K, 6);

    // Palettes 0 (first end colour) and 1 (second), and what the decoder sees of them.
    std::vector<uint32_t> pal[4];
    std::vector<Col> seen0(static_cast<size_t>(K)), seen1(static_cast<size_t>(K)),
        mean(static_cast<size_t>(K));
    for (int i = 0; i < K; ++i)
    {
        const Col c0{{centres[i][0], centres[i][1], centres[i][2], 255}};
        const Col c1{{centres[i][3], centres[i][4], centres[i][5], 255}};
        pal[0].push_back(Store(c0, wide, &seen0[i]));
        pal[1].push_back(Store(c1, wide, &seen1[i]));
        // The midpoint of the two ends stands for a whole block. It fills palette 2, and palette 3
        // as well unless a separate one is asked for.
        Col m{{(c0.c[0] + c1.c[0]) / 2, (c0.c[1] + c1.c[1]) / 2, (c0.c[2] + c1.c[2]) / 2, 255}};
        pal[2].push_back(Store(m, wide, &mean[i]));
    }
    // Block indices and detail codes: the entry whose coded block is closest.
    std::vector<uint8_t> colour(size_t(BW) * BH);
    // One or two bits a texel: a 256 x 256 image takes 8192 or 16384 bytes. The zero fill matters
    // because codes are merged in with OR.
    std::vector<uint8_t> detail(size_t(W) * H * (qbt1 ? 1 : 2) / 8, 0);
    for (int by = 0; by < BH; ++by)
        for (int bx = 0; bx < BW; ++bx)
        {
            float best = 1e30f;
            int bestI = 0;
            for (int i = 0; i < K; ++i)
            {
                float e = 0;
                // The error can only grow, so an entry is dropped after the first row that brings
                // it up to the best so far.
                for (int y = 0; y < 4 && e < best; ++y)
                    for (int x = 0; x < 4; ++x)
                    {
                        const Col c = Unpack(img.aRgba[size_t(by * 4 + y) * W + bx * 4 + x]);
                        float m = 1e30f;
                        for (int k = 0; k < codes; ++k)
                        {
                            if (alpha && k == 3)
                                continue;
                            const float t = qbt1 ? float(k) : weights[k];
                            Col d;
                            for (int j = 0; j < 3; ++j)
                                d.c[j] = seen1[i].c[j] + (seen0[i].c[j] - seen1[i].c[j]) * t;
                            m = std::min(m, Dist(c, d));
                        }
                        // Transparent texels cost nothing, as no palette colour shows there. A
                        // fully transparent block therefore settles on entry 0.
                        if (!(alpha && c.c[3] < 128))
                            e += m;
                    }
                if (e < best)
                    best = e, bestI = i;
            }
            colour[size_t(by) * BW + bx] = uint8_t(bestI);
            // The search kept just the winning entry, so the codes are worked out again for that
            // entry.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const int px = bx * 4 + x, py = by * 4 + y;
                    const Col c = Unpack(img.aRgba[size_t(py) * W + px]);
                    int code = 0;
                    if (alpha && c.c[3] < 128)
                    {
                        code = 3;
                    }
                    else
                    {
                        float m = 1e30f;
                        for (int k = 0; k < codes; ++k)
                        {
                            if (alpha && k == 3)
                                continue;
                            const float t = qbt1 ? float(k) : weights[k];
                            Col d;
                            for (int j = 0; j < 3; ++j)
                                d.c[j] =
                                    seen1[bestI].c[j] + (seen0[bestI].c[j] - seen1[bestI].c[j]) * t;
                            const float dd = Dist(c, d);
                            if (dd < m)
                                m = dd, code = k;
                        }
                    }
                    // Codes run in rows across the whole image, not block by block, and fill each
                    // byte from its low bits. With W = 16 and two bits, texel (5, 1) is number 21,
                    // so it starts at bit 42: byte 5, shifted by 2. A two-bit code never crosses a
                    // byte boundary.
                    const size_t bit = (size_t(py) * W + px) * (qbt1 ? 1 : 2);
                    detail[bit / 8] |= uint8_t(code << (bit % 8));
                }
        }

    // Low levels (3 and up): every texel the nearest entry of palette 3.
    const int levels = int(std::log2(W)) + 1;
    std::vector<MkTex_tImage> mips{img};
    for (int n = 1; n < levels; ++n)
        mips.push_back(Half(mips.back()));
    std::vector<Col> seen3 = mean;
    pal[3] = pal[2];
    if (opt.bSeparateLowPalette)
    {
        std::vector<std::vector<float>> pts;
        for (uint32_t v : mips[3].aRgba)
        {
            const Col c = Unpack(v);
            pts.push_back({c.c[0], c.c[1], c.c[2]});
        }
        // Level 3 can have fewer texels than the palette has entries: a 16 x 16 image leaves 4.
        // The number of centres is limited to that, and the loop below repeats them until all K
        // entries are filled.
        const std::vector<std::vector<float>> c3 =
            KMeans(pts, std::min<int>(K, int(pts.size())), 6);
        pal[3].clear();
        for (int i = 0; i < K; ++i)
        {
            const std::vector<float>& c = c3[size_t(i) % c3.size()];
            // Nudged so palettes 2 and 3 never match by chance.
            pal[3].push_back(
                Store(Col{{c[0], c[1], c[2] + (i == 0 ? 1.f : 0.f), 255}}, wide, &seen3[i]));
        }
        // The nudge can vanish when blue is cut to five bits or clamped at 255. The palettes are
        // therefore compared as stored, and one bit is flipped if they are still equal.
        if (pal[3] == pal[2])
            pal[3][0] ^= 1;
    }

    const uint32_t detailType = qbt1 ? 0x50000 : 0x60000;
    const uint32_t format = detailType | 0x300 | (wide ? 0x40u : 0u) | (alpha ? 1u : 0u);
    std::vector<uint8_t>& o = *pOut;
    o.clear();
    Le_Append32(&o, 0);  // size patched below
    Le_Append32(&o, 28);
    Le_Append32(&o, format);
    Le_Append16(&o, uint16_t(W));
    Le_Append16(&o, uint16_t(H));
    Le_Append16(&o, uint16_t(levels));
    Le_Append16(&o, uint16_t(K));
    Le_Append16(&o, 4);
    Le_Append16(&o, 0), Le_Append16(&o, 0), Le_Append16(&o, 0);
    for (auto& p : pal)
    {
        Le_Append16(&o, uint16_t(K));
        Le_Append16(&o, static_cast<uint16_t>(wide ? 32 : 16));
        for (uint32_t v : p)
            wide ? Le_Append32(&o, v) : Le_Append16(&o, static_cast<uint16_t>(v));
    }
    for (int n = 0; n < levels; ++n)
    {
        // The masks clear the detail type from every level but the first. A format of 0x60300
        // becomes 0x300 for level 1, 0x100 for level 2 and 0x800300 from level 3 on.
        const uint32_t lf = n == 0   ? format
                            : n == 1 ? (format & ~0x0FFF0000u)
                            : n == 2 ? (format & ~0x0FFF0200u)
                                     : ((format & ~0x0FFF0000u) | 0x800000u);
        Le_Append32(&o, lf);
        Le_Append16(&o, uint16_t(W >> n));
        Le_Append16(&o, uint16_t(H >> n));
        Le_Append16(&o, uint16_t(n <= 2 ? 0 : 3));
        Le_Append16(&o, 0);
        // Level 0 holds the block indices followed by the detail codes. Levels 1 and 2 consist of
        // their 12-byte header alone.
        if (n == 0)
        {
            o.insert(o.end(), colour.begin(), colour.end());
            o.insert(o.end(), detail.begin(), detail.end());
        }
        else if (n >= 3)
        {
            for (uint32_t v : mips[size_t(n)].aRgba)
            {
                const Col c = Unpack(v);
                float best = 1e30f;
                int bi = 0;
                for (int i = 0; i < K; ++i)
                {
                    // Compares with the colours as decoded. Alpha plays no part here.
                    const float d = Dist(c, seen3[i]);
                    if (d < best)
                        best = d, bi = i;
                }
                o.push_back(uint8_t(bi));
            }
        }
    }
    // The size counts the whole output, including this field. A 256 x 256 MKTEX_QBT2 image with
    // 256-entry 16-bit palettes comes to 28 + 2064 bytes of header and palettes, 108 of level
    // headers, 20480 for level 0 and 1365 for the small levels: 24045.
    const uint32_t size = uint32_t(o.size());
    std::memcpy(o.data(), &size, 4);
    return true;
}

namespace
{

// Builds the 128 bytes that open a DDS file: the magic number and the 124-byte header, with one
// mip level declared. The format stores height before width, so the order of the appends matters.
std::vector<uint8_t> DdsHeader(int w, int h, uint32_t flags, uint32_t linear, uint32_t pfFlags,
                               uint32_t fourCC, uint32_t bpp, const uint32_t masks[4])
{
    std::vector<uint8_t> o;
    Le_Append32(&o, 0x20534444);
    Le_Append32(&o, 124);
    Le_Append32(&o, flags);
    Le_Append32(&o, uint32_t(h));
    Le_Append32(&o, uint32_t(w));
    Le_Append32(&o, linear);
    Le_Append32(&o, 0);
    Le_Append32(&o, 1);
    for (int i = 0; i < 11; ++i)
        Le_Append32(&o, 0);
    Le_Append32(&o, 32);
    Le_Append32(&o, pfFlags);
    Le_Append32(&o, fourCC);
    Le_Append32(&o, bpp);
    for (int i = 0; i < 4; ++i)
        Le_Append32(&o, masks[i]);
    Le_Append32(&o, 0x1000);
    for (int i = 0; i < 4; ++i)
        Le_Append32(&o, 0);
    return o;
}

const uint32_t kNoMasks[4] = {0, 0, 0, 0};

}  // namespace

std::vector<uint8_t> MkTex_WrapBtcInDds(const std::vector<uint8_t>& btc, int w, int h)
{
    // Flag 0x80000 declares that the linear size field is valid, here the byte count of the
    // wrapped data. Pixel format flag 0x4 selects the four-character code, so bit depth and masks
    // stay 0.
    std::vector<uint8_t> o =
        DdsHeader(w, h, 0x1007 | 0x80000, uint32_t(btc.size()), 0x4, 0x20435442, 0, kNoMasks);
    o.insert(o.end(), btc.begin(), btc.end());
    return o;
}

std::vector<uint8_t> MkTex_WriteDdsPal8(int w, int h, const std::vector<uint8_t>& indices,
                                        const std::vector<uint32_t>& palette)
{
    std::vector<uint8_t> o = DdsHeader(w, h, 0x1007, 0, 0x20, 0, 8, kNoMasks);
    o.insert(o.end(), indices.begin(), indices.end());
    // The palette follows the indices and takes 1024 bytes whatever its input size: missing
    // entries become 0 and those past 256 are ignored.
    for (int i = 0; i < 256; ++i)
        Le_Append32(&o, i < int(palette.size()) ? palette[size_t(i)] : 0);
    return o;
}

std::vector<uint8_t> MkTex_WriteDds565(const MkTex_tImage& img)
{
    const uint32_t masks[4] = {0xF800, 0x07E0, 0x001F, 0};
    std::vector<uint8_t> o = DdsHeader(img.iWidth, img.iHeight, 0x1007, 0, 0x40, 0, 16, masks);
    for (uint32_t v : img.aRgba)
    {
        const Col c = Unpack(v);
        // Cuts the low bits off without rounding: (255, 128, 64) gives the fields 31, 32 and 8, or
        // 64520.
        Le_Append16(&o,
                    uint16_t(int(c.c[0]) >> 3 << 11 | int(c.c[1]) >> 2 << 5 | int(c.c[2]) >> 3));
    }
    return o;
}

// Combines smooth gradients, which need blended codes, with abrupt changes of red between squares
// a quarter of the side wide. The seed shifts both the blue wave and the choice of squares. The
// side n must be at least 4, since n / 4 is a divisor.
MkTex_tImage MkTex_TestImage(int n, int seed, bool bAlpha)
{
    MkTex_tImage img;
    img.iWidth = img.iHeight = n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float fx = float(x) / float(n), fy = float(y) / float(n);
            int r = int(255 * fx), g = int(255 * fy),
                b = int(128 + 100 * std::sin(6.28f * (fx + fy) + float(seed)));
            if (((x / (n / 4)) + (y / (n / 4)) + seed) % 3 == 0)
                r = 255 - r;  // hard edges
            int a = 255;
            if (bAlpha)
            {
                const float dx = fx - 0.5f, dy = fy - 0.5f;
                // Cuts a transparent disc with a radius of a fifth of the side, as 0.2 squared is
                // 0.04.
                if (dx * dx + dy * dy < 0.04f)
                    a = 0;
            }
            img.aRgba.push_back(uint32_t(std::clamp(r, 0, 255)) |
                                uint32_t(std::clamp(g, 0, 255)) << 8 |
                                uint32_t(std::clamp(b, 0, 255)) << 16 | uint32_t(a) << 24);
        }
    return img;
}

// Paints from the outside in by distance from the centre; inside the rim, later shapes cover
// earlier ones. The rgb helper does not clamp, so every formula has to stay within 0 to 255.
MkTex_tImage MkTex_TitleLogo(int n)
{
    MkTex_tImage img;
    img.iWidth = img.iHeight = n;
    auto rgb = [](int r, int g, int b)
    { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | 0xFFu << 24; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Unit coordinates: centre 0, edges +-1.
            const float fx = (2.0f * float(x) + 1.0f) / float(n) - 1.0f,
                        fy = (2.0f * float(y) + 1.0f) / float(n) - 1.0f;
            const float r = std::sqrt(fx * fx + fy * fy);
            uint32_t c;
            if (r > 0.96f)
            {
                c = rgb(20, 24, 40);  // background
            }
            else if (r > 0.84f)
            {
                // The shade falls from 40 at the inner edge of the rim to 0 at the outer one.
                const int shade = int(40 * (0.96f - r) / 0.12f);
                c = rgb(200 + shade, 160 + shade, 40);  // gold rim
            }
            else
            {
                // Navy field with a vertical sheen, a green infield square standing on a corner and a
                // white diamond inside it, and two red seam arcs.
                const int sheen = int(30 * (1.0f - fy));
                c = rgb(20, 40 + sheen / 2, 110 + sheen);
                // The sum of absolute offsets is constant along a square standing on its corner.
                // Since y grows downwards, subtracting 0.1 moves its centre a little below the
                // middle.
                const float d = std::fabs(fx) + std::fabs(fy - 0.1f);
                if (d < 0.55f)
                    c = rgb(40, 140 + int(60 * (0.55f - d)), 60);
                if (d < 0.32f && d > 0.26f)
                    c = rgb(240, 240, 235);
                for (float side : {-1.0f, 1.0f})
                {
                    // Each seam is part of a circle of radius 0.62 centred at 1.15 to the side, so
                    // it comes within 0.53 of the middle.
                    const float ax = fx - side * 1.15f, arc = std::sqrt(ax * ax + fy * fy);
                    if (std::fabs(arc - 0.62f) < 0.025f)
                        c = rgb(210, 30, 40);
                }
            }
            img.aRgba.push_back(c);
        }
    return img;
}

bool MkTex_TitleLogoFile(std::vector<uint8_t>* pOut)
{
    MkTex_tOptions opt;
    opt.eScheme = MKTEX_QBT2;
    std::vector<uint8_t> btc;
    // pOut is assigned only after the encoding succeeds, so a failure leaves the caller's bytes as
    // they were.
    if (!MkTex_EncodeBtc(MkTex_TitleLogo(MKTEX_TITLE_LOGO_SIZE), opt, &btc))
        return false;
    *pOut = MkTex_WrapBtcInDds(btc, MKTEX_TITLE_LOGO_SIZE, MKTEX_TITLE_LOGO_SIZE);
    return true;
}

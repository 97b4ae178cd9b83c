#include "tools/mkdisc/card/Icon.h"
#include "platform/kernel/LittleEndian.h"

#include <cstring>

namespace
{

// A1B5G5R5 from 8-bit channels.
uint16_t Texel(int r, int g, int b)
{
    return static_cast<uint16_t>(0x8000 | (b >> 3) << 10 | (g >> 3) << 5 | (r >> 3));
}

}  // namespace

std::vector<uint8_t> MkDiscCard_BuildIcon(MkDiscCard_eIcon kind)
{
    std::vector<uint8_t> v;
    // Header: magic, shapes, texture type, a reserved 1.0, vertex count.
    Le_Append32(&v, MkDiscCard_kIconMagic);
    Le_Append32(&v, 1);
    Le_Append32(&v, MkDiscCard_kTextureUncompressed);
    Le_AppendF32(&v, 1.0f);
    Le_Append32(&v, MkDiscCard_kIconVertices);

    // Two triangles in 4096-per-unit fixed point: position, normal, texture coordinate, colour.
    struct Corner
    {
        int16_t x, y, u, t;
    };
    const Corner quad[6] = {{-3072, -3072, 0, 0},     {3072, -3072, 4096, 0},
                            {-3072, 3072, 0, 4096},   {3072, -3072, 4096, 0},
                            {3072, 3072, 4096, 4096}, {-3072, 3072, 0, 4096}};
    for (const Corner& c : quad)
    {
        Le_Append16(&v, static_cast<uint16_t>(c.x));
        Le_Append16(&v, static_cast<uint16_t>(c.y));
        Le_Append16(&v, 0);
        Le_Append16(&v, 0);
        Le_Append16(&v, 0);  // normal toward the viewer
        Le_Append16(&v, 0);
        Le_Append16(&v, static_cast<uint16_t>(-4096));
        Le_Append16(&v, 0);
        Le_Append16(&v, static_cast<uint16_t>(c.u));
        Le_Append16(&v, static_cast<uint16_t>(c.t));
        for (int i = 0; i < 4; ++i)
            v.push_back(0x80);
    }

    // Animation: one frame of the one shape.
    Le_Append32(&v, 0x01);
    Le_Append32(&v, 1);      // frame length
    Le_AppendF32(&v, 1.0f);  // speed
    Le_Append32(&v, 0);      // play offset
    Le_Append32(&v, 1);      // frames
    Le_Append32(&v, 0);      // shape
    Le_Append32(&v, 1);      // keys
    Le_Append32(&v, 0);
    Le_Append32(&v, 0);
    Le_AppendF32(&v, 0.0f);
    Le_AppendF32(&v, 1.0f);

    // Texture: a white ball with red seams on a field that tells the three icons apart.
    const int bg[3][3] = {{24, 64, 160}, {24, 128, 48}, {160, 32, 32}};
    const int* field = bg[kind];
    const int n = static_cast<int>(MkDiscCard_kTextureSide);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int dx = x - n / 2, dy = y - n / 2;
            const int d2 = dx * dx + dy * dy;
            uint16_t t = Texel(field[0], field[1], field[2]);
            if (d2 < 48 * 48)
            {
                const int sx = dx < 0 ? -dx : dx;
                const bool bSeam = (sx > 26 && sx < 31) && (dy * dy < 40 * 40);
                t = bSeam ? Texel(200, 24, 24) : Texel(240, 240, 232);
            }
            Le_Append16(&v, static_cast<uint16_t>(t));
        }
    return v;
}

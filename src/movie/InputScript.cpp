// The movie field reader. Every read is bounded by the open record (or the file when none is
// open), so a short or damaged record reads zeros instead of its neighbours' bytes.

#include "src/movie/InputScript.h"

#include <cstring>

namespace
{

// Reads the movie file's fields from a memory range that SetFileBounds must set first. GetTag
// reads a record header and narrows pTagEnd to that record's payload, and the byte, string and bit
// reads stop there. Byte and bit reads share pBufferPos. m_bitPos counts the unread bits of the
// last fetched byte, and a byte read drops them. GetTag starts at the current read position and
// does not skip payload left unread, so the caller has to be at the record's end before calling it
// again.
CInputScript _instance;

}  // namespace

CInputScript* InputScript_GetInstance()
{
    return &_instance;
}

void CInputScript::SetFileBounds(const uint8_t* pBase, size_t uiSize)
{
    pBufferBasePos = pBase;
    pBufferEndPos = pBase + uiSize;
    SetFileBuffer(pBase);
}

void CInputScript::SetFileBuffer(const uint8_t* p)
{
    // A position outside the file becomes its end, where reads give zeros; the end itself is
    // allowed.
    if (p < pBufferBasePos || p > pBufferEndPos)
        p = pBufferEndPos;
    pBufferPos = p;
    pTagZero = p;
    pTagStart = p;
    pTagEnd = pBufferEndPos;
    m_tagLen = 0;
    m_bitPos = 0;
}

uint8_t CInputScript::GetByte()
{
    m_bitPos = 0;
    if (pBufferPos >= pTagEnd)
        return 0;
    return *pBufferPos++;
}

uint16_t CInputScript::GetWord()
{
    const uint16_t lo = GetByte();
    return uint16_t(lo | GetByte() << 8);
}

uint32_t CInputScript::GetDWord()
{
    const uint32_t lo = GetWord();
    return lo | uint32_t(GetWord()) << 16;
}

double CInputScript::GetDouble()
{
    // The high half comes first, so 1.0 is stored as 00 00 F0 3F 00 00 00 00.
    const uint64_t hi = GetDWord();
    const uint64_t bits = hi << 32 | GetDWord();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

const char* CInputScript::GetString()
{
    m_bitPos = 0;
    // The clamp keeps the length given to memchr from going negative. The result points into the
    // file buffer and lives only as long as that does.
    const uint8_t* pStart = pBufferPos < pTagEnd ? pBufferPos : pTagEnd;
    const void* pNul = std::memchr(pStart, 0, size_t(pTagEnd - pStart));
    if (pNul == nullptr)
    {
        pBufferPos = pTagEnd;
        return "";
    }
    pBufferPos = static_cast<const uint8_t*>(pNul) + 1;
    return reinterpret_cast<const char*>(pStart);
}

uint32_t CInputScript::GetColor(bool fWithAlpha)
{
    const uint32_t r = GetByte();
    const uint32_t g = GetByte();
    const uint32_t b = GetByte();
    const uint32_t a = fWithAlpha ? GetByte() : 255u;
    return r | g << 8 | b << 16 | a << 24;
}

uint8_t CInputScript::_FetchBitByte()
{
    if (pBufferPos >= pTagEnd)
        return 0;
    return *pBufferPos++;
}

uint32_t CInputScript::GetBits(int n)
{
    uint32_t v = 0;
    while (n > 0)
    {
        // A new byte is fetched only when the last is used up. With bytes B4 C0, GetBits(5) gives
        // 22 and leaves three bits; a second GetBits(5) takes those (4) and two from C0 (3),
        // giving 4 << 2 | 3 = 19.
        if (m_bitPos == 0)
        {
            m_bitBuf = _FetchBitByte();
            m_bitPos = 8;
        }
        const int take = n < m_bitPos ? n : m_bitPos;
        const uint32_t chunk = uint32_t(m_bitBuf >> (m_bitPos - take)) & ((1u << take) - 1u);
        // take <= 8, so the shift stays below 32 bits of room for n <= 32.
        v = uint32_t(uint64_t(v) << take) | chunk;
        m_bitPos -= take;
        n -= take;
    }
    return v;
}

int32_t CInputScript::GetSBits(int n)
{
    if (n <= 0)
        return 0;
    const uint32_t v = GetBits(n);
    if (n >= 32)
        return int32_t(v);
    // Sign extension: for n = 5 and v = 30, 30 ^ 16 = 14 and 14 - 16 = -2.
    const uint32_t sign = 1u << (n - 1);
    return int32_t((v ^ sign) - sign);
}

uint32_t CInputScript::GetBits_Few(int n)
{
    return GetBits(n);
}

int CInputScript::GetTag()
{
    m_bitPos = 0;
    pTagStart = pBufferPos;
    pTagEnd = pBufferEndPos;
    if (Remaining() < size_t(DMV_kTagHeaderBytes))
    {
        pBufferPos = pBufferEndPos;
        m_tagLen = 0;
        return DMV_TAG_End;
    }
    const int code = GetByte();
    m_tagLen = GetWord();
    // A length past the file's end closes the record and ends the walk, so pTagEnd never passes
    // pBufferEndPos.
    if (m_tagLen > Remaining())
    {
        pBufferPos = pBufferEndPos;
        pTagEnd = pBufferEndPos;
        m_tagLen = 0;
        return DMV_TAG_End;
    }
    pTagEnd = pBufferPos + m_tagLen;
    return code;
}

void CInputScript::GetRect(SRECT* pRect)
{
    InitBits();
    const int n = int(GetBits(5));
    pRect->xmin = GetSBits(n);
    pRect->xmax = GetSBits(n);
    pRect->ymin = GetSBits(n);
    pRect->ymax = GetSBits(n);
}

void CInputScript::GetMatrix(Matrix3x3_tMatrix* pMatrix)
{
    InitBits();
    float(&m)[3][3] = pMatrix->aaf;
    if (GetBits_1() != 0)
    {
        const int n = int(GetBits(5));
        // 16.16 fixed point: 65536 reads as 1.0.
        m[0][0] = float(GetSBits(n)) / 65536.0f;
        m[1][1] = float(GetSBits(n)) / 65536.0f;
    }
    else
    {
        m[0][0] = m[1][1] = 1.0f;
    }
    if (GetBits_1() != 0)
    {
        const int n = int(GetBits(5));
        m[0][1] = float(GetSBits(n)) / 65536.0f;
        m[1][0] = float(GetSBits(n)) / 65536.0f;
    }
    else
    {
        m[0][1] = m[1][0] = 0.0f;
    }
    const int n = int(GetBits(5));
    // Twips to pixels: 20 twips make 1.
    m[2][0] = float(GetSBits(n)) * 0.05f;
    m[2][1] = float(GetSBits(n)) * 0.05f;
    m[0][2] = m[1][2] = 0.0f;
    m[2][2] = 1.0f;
}

void CInputScript::GetCxform(CXFORM2* pCxform, bool hasAlpha)
{
    InitBits();
    const bool hasAdd = GetBits_1() != 0;
    const bool hasMult = GetBits_1() != 0;
    const int n = int(GetBits(4));
    const int channels = hasAlpha ? 4 : 3;
    // A factor of 255 is exactly 1.0: the channels are 0..255 values.
    for (int c = 0; c < 4; ++c)
        pCxform->multiplier[c] = 1.0f;
    // The add flag comes first in the stream, but the multipliers precede the offsets. Without
    // alpha, channel 3 keeps factor 1 and offset 0.
    if (hasMult)
        for (int c = 0; c < channels; ++c)
            pCxform->multiplier[c] = float(GetSBits(n)) / 255.0f;
    for (int c = 0; c < 4; ++c)
        pCxform->offset[c] = 0.0f;
    if (hasAdd)
        for (int c = 0; c < channels; ++c)
            pCxform->offset[c] = float(GetSBits(n)) / 255.0f;
}

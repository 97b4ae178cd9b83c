#pragma once
// The movie file's field reader: little-endian numbers, in-place strings and the bit-packed
// structures of timeline and character records. Reads never leave the buffer they were given:
// a byte past the file's end, or a bit past the open record's end, reads as 0.

#include <cstddef>
#include <cstdint>

#include "src/core/math/Matrix.h"

// A rectangle in twips.
struct SRECT
{
    int32_t xmin, xmax, ymin, ymax;
};

// A colour transform: colour = colour x multiplier + offset, on 0..1 channels (r, g, b, a).
struct CXFORM2
{
    float offset[4];
    float multiplier[4];
};

// Record codes the reader and its callers name.
enum DMV_eTagCode : int
{
    DMV_TAG_End = 0,
    DMV_TAG_ShowFrame = 1,
    DMV_TAG_DefineShape = 2,
    DMV_TAG_DefineBits = 6,
    DMV_TAG_SetBackgroundColor = 9,
    DMV_TAG_DoAction = 12,
    DMV_TAG_StartSound = 15,
    DMV_TAG_DefineShape2 = 22,
    DMV_TAG_Protect = 24,
    DMV_TAG_PlaceObject2 = 26,
    DMV_TAG_RemoveObject2 = 28,
    DMV_TAG_DefineShape3 = 32,
    DMV_TAG_DefineButton2 = 34,
    DMV_TAG_DefineEditText = 37,
    DMV_TAG_DefineSprite = 39,
};

// A record starts with [u8 code][u16 length].
constexpr int DMV_kTagHeaderBytes = 3;

class CInputScript final
{
public:
    const uint8_t* pBufferBasePos = nullptr;  // the file's first byte
    const uint8_t* pBufferEndPos = nullptr;   // one past its last byte
    const uint8_t* pBufferPos = nullptr;      // read position
    const uint8_t* pTagEnd = nullptr;         // end of the open record (bit reads stop here)
    const uint8_t* pTagStart = nullptr;       // header of the open record
    const uint8_t* pTagZero = nullptr;        // where the last SetFileBuffer put the reader
    int m_bitPos = 0;                         // bits left in m_bitBuf
    uint8_t m_bitBuf = 0;
    uint32_t m_tagLen = 0;

    // The file the reader may touch; the read position goes to its start and no record is open.
    void SetFileBounds(const uint8_t* pBase, size_t uiSize);
    // Read position = p (kept within the file's bounds); closes the open record.
    void SetFileBuffer(const uint8_t* p);

    // Each clears the bit buffer. Past the file's end they read zeros.
    uint8_t GetByte();
    uint16_t GetWord();
    uint32_t GetDWord();
    // High 32-bit half first, each half little-endian.
    double GetDouble();
    // A NUL-terminated string in place; one cut by the file's end reads as "" and the read
    // position goes to the end.
    const char* GetString();
    // r | g << 8 | b << 16 | a << 24; a = 255 without alpha.
    uint32_t GetColor(bool fWithAlpha);

    void InitBits()
    {
        m_bitPos = 0;
    }
    // UB[n] and SB[n], n 0..32, most significant bit first.
    uint32_t GetBits(int n);
    int32_t GetSBits(int n);
    // The same reads in the forms the record readers use; identical results.
    uint32_t GetBits_Some(int n)
    {
        return GetBits(n);
    }
    int32_t GetSBits_Some(int n)
    {
        return GetSBits(n);
    }
    uint32_t GetBits_Few(int n);  // n <= 8
    uint32_t GetBits_1()
    {
        return GetBits_Few(1);
    }

    // Reads a record header and opens the record: its code, or DMV_TAG_End when the header or
    // the payload would run past the file (the read position then goes to the file's end).
    int GetTag();

    void GetRect(SRECT* pRect);
    // Into the row-vector convention ([x y 1] x M), translation in pixels.
    void GetMatrix(Matrix3x3_tMatrix* pMatrix);
    void GetCxform(CXFORM2* pCxform, bool hasAlpha);

    // Bytes from the read position to the file's end.
    size_t Remaining() const
    {
        return size_t(pBufferEndPos - pBufferPos);
    }

private:
    uint8_t _FetchBitByte();
};

// The shared instance the timelines are read with.
CInputScript* InputScript_GetInstance();

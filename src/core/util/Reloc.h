#pragma once
// Relocation of loaded data files and swizzling of records for saving.
//
// A relocatable data file is {u32 unused, u32 offset of the relocation stream (0: none),
// payload}; pointer words in the payload hold offsets from the file's start, and the stream of
// signed 16-bit steps lists where they are:
//   step s > 0:               advance s bytes and mark the 32-bit word there;
//   step s <= 0, not 0x8000:  advance (s AND 0x7FFF) * 32768 bytes, mark nothing;
//   step 0x8000:              end of stream.
// The position starts at the file's first byte. All words are little-endian.
//
// Host memory form: pointers on the host are 64-bit, so a relocated word cannot hold a host
// address. Instead every loaded file is given a 32-bit address of its own (loadAddress) in the
// program's 32-bit data address space, and relocation adds that address to each marked word,
// exactly as the console added the load address. A relocated word is turned back into a host
// pointer on access with Bin2XML_Resolve, which checks that the addressed bytes lie inside the
// file. A file relocated at address 0 keeps plain offsets.

#include <cstdint>

// Relocates a loaded file in place: adds loadAddress (modulo 2^32) to every word the stream
// marks. The whole stream is checked first: a stream offset, a stream that runs past the end
// of the file without its end step, or a step that reaches outside the file is refused with one
// diagnostic line naming fileName, and then no word has been changed. Answers the payload (file
// start + 8), or null when refused. A stream offset of 0 relocates nothing.
[[nodiscard]] uint8_t* Bin2XML_SwizzleData(void* file, uint32_t fileSize, uint32_t loadAddress,
                                           const char* fileName);

// Host address of the length bytes at 32-bit address `address` of a file of fileSize bytes
// relocated at loadAddress; null when they do not lie wholly inside the file.
const uint8_t* Bin2XML_Resolve(const void* file, uint32_t fileSize, uint32_t loadAddress,
                               uint32_t address, uint32_t length);

// Turns a live 32-bit reference into its saved value, or back.
using Bin2XML_tSwizzleFunc = uint32_t (*)(uint32_t value);

// In a swizzled image a null reference is stored as this value.
constexpr uint32_t Bin2XML_kSwizzledNull = 0x80000000u;

// One row of a swizzle table; a table ends with a row whose iFieldSize is 0.
struct Bin2XML_tSwizzleStructFrm
{
    uint32_t iStructSize;   // stride of the record array the table describes
    uint32_t iFieldOffset;  // byte offset of the field in the record
    uint32_t iFieldSize;    // bytes, a multiple of 4; 0 ends the table
    const Bin2XML_tSwizzleStructFrm* pChildStruct;  // nested record array, or null
    int32_t iChildCount;                            // records in the nested array
    Bin2XML_tSwizzleFunc swizzleFunc;
    Bin2XML_tSwizzleFunc unSwizzleFunc;
};

// For each row, the field at base + iFieldOffset + iStructSize * index: with a nested table,
// recurses over its iChildCount records with the field as base; otherwise each 32-bit word
// becomes swizzleFunc(word), or Bin2XML_kSwizzledNull when it is 0.
void Bin2XML_SwizzleStruct(const Bin2XML_tSwizzleStructFrm* table, void* base, int index);
// The same walk backwards: each word becomes unSwizzleFunc(word), or 0 when it is
// Bin2XML_kSwizzledNull (without calling the function).
void Bin2XML_UnSwizzleStruct(const Bin2XML_tSwizzleStructFrm* table, void* base, int index);

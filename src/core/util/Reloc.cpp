/*
 * Relocation runs the same stream walk three times: to validate it, to look for marked words that
 * overlap the stream, and only then to patch. Bin2XML_Resolve later undoes the added address to
 * reach a host pointer. Separately, the swizzle pair shares one table-driven recursion that
 * converts references in records in either direction.
 */
#include "src/core/util/Reloc.h"

#include <cassert>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Taken as a gap, this value would advance by zero bytes, so reserving it as the end marker costs
// no useful step.
constexpr uint16_t kStreamEnd = 0x8000;
constexpr uint32_t kHeaderSize = 8;

// Walks the stream, calling mark(position) for each marked word. Answers false, after one
// diagnostic line, when the stream or a step leaves the file; otherwise stores the offset just
// past the end step in *streamEnd.
template <typename Mark>
bool _WalkStream(const uint8_t* file, uint32_t fileSize, uint32_t streamOffset,
                 const char* fileName, uint32_t* streamEnd, Mark mark)
{
    // Both offsets are 64-bit so that the sums below cannot wrap past the 32-bit file size and
    // slip through the checks.
    uint64_t position = 0;
    for (uint64_t at = streamOffset;; at += 2)
    {
        if (at + 2 > fileSize)
        {
            DIAG("%s: relocation stream runs past the end of the file", fileName);
            return false;
        }
        const uint16_t step = static_cast<uint16_t>(file[at] | file[at + 1] << 8);
        if (step == kStreamEnd)
        {
            *streamEnd = static_cast<uint32_t>(at + 2);
            return true;
        }
        if (step != 0 && step < kStreamEnd)
        {
            // Marking steps are above zero, so marks come in strictly ascending order and no
            // offset is marked twice.
            position += step;
            if (position + 4 > fileSize)
            {
                DIAG("%s: relocation step marks offset %llu outside the file (%u bytes)", fileName,
                     static_cast<unsigned long long>(position), fileSize);
                return false;
            }
            mark(static_cast<uint32_t>(position));
        }
        else
        {
            // A gap carries the position beyond the reach of one marking step. To mark offset
            // 40000, 0x8001 advances 32768 and then a step of 7232 marks the word.
            position += uint64_t{step & 0x7FFFu} * 32768u;
            if (position > fileSize)
            {
                DIAG("%s: relocation gap reaches offset %llu outside the file (%u bytes)", fileName,
                     static_cast<unsigned long long>(position), fileSize);
                return false;
            }
        }
    }
}

void _Swizzle(const Bin2XML_tSwizzleStructFrm* table, uint8_t* base, int index, bool forward)
{
    for (const Bin2XML_tSwizzleStructFrm* row = table; row->iFieldSize != 0; ++row)
    {
        // With offset 8, stride 24 and index 2, the field starts at base + 56.
        uint8_t* field = base + row->iFieldOffset + static_cast<size_t>(row->iStructSize) * index;
        if (row->pChildStruct)
        {
            // The child table's own iStructSize spaces the nested records. The parent row's
            // iFieldSize is not used as a length here, but it must be nonzero or the row would end
            // the table.
            for (int child = 0; child < row->iChildCount; ++child)
            {
                _Swizzle(row->pChildStruct, field, child, forward);
            }
            continue;
        }
        assert(row->iFieldSize % 4 == 0);
        for (uint32_t at = 0; at + 4 <= row->iFieldSize; at += 4)
        {
            uint32_t word;
            // Copying through a local keeps the access valid when the field is not aligned for a
            // 32-bit word.
            std::memcpy(&word, field + at, 4);
            if (forward)
            {
                assert(row->swizzleFunc);
                // Null is handled before the call, so swizzleFunc never receives 0.
                word = word == 0 ? Bin2XML_kSwizzledNull : row->swizzleFunc(word);
            }
            else
            {
                assert(row->unSwizzleFunc);
                word = word == Bin2XML_kSwizzledNull ? 0 : row->unSwizzleFunc(word);
            }
            std::memcpy(field + at, &word, 4);
        }
    }
}

}  // namespace

// Call once per loaded image: a second call would add loadAddress to the marked words again.
uint8_t* Bin2XML_SwizzleData(void* file, uint32_t fileSize, uint32_t loadAddress,
                             const char* fileName)
{
    uint8_t* bytes = static_cast<uint8_t*>(file);
    if (!fileName)
    {
        fileName = "(unnamed)";
    }
    if (!bytes || fileSize < kHeaderSize)
    {
        DIAG("%s: relocatable file of %u bytes is shorter than its header", fileName, fileSize);
        return nullptr;
    }
    const uint32_t streamOffset = Le_Read32(bytes + 4);
    if (streamOffset == 0)
    {
        return bytes + kHeaderSize;
    }
    if (streamOffset < kHeaderSize || streamOffset >= fileSize)
    {
        DIAG("%s: relocation stream offset %u outside the file (%u bytes)", fileName, streamOffset,
             fileSize);
        return nullptr;
    }
    // Check everything before patching anything, so a refused file is left untouched. A marked
    // word inside the stream itself would change the steps while they are being applied.
    uint32_t streamEnd = 0;
    if (!_WalkStream(bytes, fileSize, streamOffset, fileName, &streamEnd, [](uint32_t) {}))
    {
        return nullptr;
    }
    bool overlaps = false;
    uint32_t overlapAt = 0;
    (void)_WalkStream(bytes, fileSize, streamOffset, fileName, &streamEnd,
                      [&](uint32_t at)
                      {
                          // A word covers at to at + 3, so one that starts just before the stream
                          // can still reach into it. With a stream at 100, a mark at 96 passes and
                          // one at 97 is refused. streamEnd already holds the end found by the
                          // first walk.
                          if (!overlaps && at + 4 > streamOffset && at < streamEnd)
                          {
                              overlaps = true;
                              overlapAt = at;
                          }
                      });
    if (overlaps)
    {
        DIAG("%s: relocation marks offset %u inside the relocation stream", fileName, overlapAt);
        return nullptr;
    }
    const bool ok = _WalkStream(bytes, fileSize, streamOffset, fileName, &streamEnd,
                                [&](uint32_t at)
                                { Le_Write32(bytes + at, Le_Read32(bytes + at) + loadAddress); });
    // The bytes that steer the walk are unchanged since the first pass, so this one must succeed
    // too.
    assert(ok);
    (void)ok;
    return bytes + kHeaderSize;
}

const uint8_t* Bin2XML_Resolve(const void* file, uint32_t fileSize, uint32_t loadAddress,
                               uint32_t address, uint32_t length)
{
    // The subtraction is modulo 2^32, matching the addition made by relocation. An address below
    // loadAddress wraps to a large offset: 0xFF0 against 0x1000 gives 0xFFFFFFF0.
    const uint32_t offset = address - loadAddress;
    // Comparing length with the bytes left avoids an overflow in offset + length. A zero length at
    // the very end of the file is accepted.
    if (offset > fileSize || length > fileSize - offset)
    {
        return nullptr;
    }
    return static_cast<const uint8_t*>(file) + offset;
}

void Bin2XML_SwizzleStruct(const Bin2XML_tSwizzleStructFrm* table, void* base, int index)
{
    _Swizzle(table, static_cast<uint8_t*>(base), index, true);
}

void Bin2XML_UnSwizzleStruct(const Bin2XML_tSwizzleStructFrm* table, void* base, int index)
{
    _Swizzle(table, static_cast<uint8_t*>(base), index, false);
}

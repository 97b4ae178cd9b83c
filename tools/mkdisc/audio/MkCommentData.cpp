/*
 * Builds the binary data members in memory, little-endian. The clip locations, bank table and name
 * list share _tRelocFile: a writer grows the payload block by block, fills it in, marks each
 * pointer word, and calls Finish last to append the relocation steps. The caption manifest holds
 * no pointers and is written straight through, after its records are sorted and checked for
 * duplicates. The writers that can fail return false with a reason and leave *pOut untouched.
 */
#include "tools/mkdisc/audio/MkCommentData.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/kernel/LittleEndian.h"
#include "src/audio/AudioCaptions.h"

namespace
{

// The two header words: zero, and the offset of the steps.
constexpr uint32_t kPayload = 8;
constexpr uint8_t kSpeakers = AUDIOCAPTIONS_SPEAKERS;
// A path must be shorter than this, so its field ends in at least one zero byte.
constexpr size_t kNameBytes = 32;

// A relocatable file being written: pointer words are marked as they are set, and the
// relocation steps follow the payload.
struct _tRelocFile
{
    // Starting with the header in place makes the offsets from Grow count from the file's start,
    // as stored pointers do.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kPayload, 0);
    // Offsets of the pointer words, in any order until Finish sorts them.
    std::vector<uint32_t> marks;

    // Returns an offset rather than an address because a later resize may move the buffer. New
    // bytes are zero, so null pointers and unused fields need no write.
    uint32_t Grow(size_t uBytes)
    {
        const uint32_t uiAt = uint32_t(bytes.size());
        bytes.resize(bytes.size() + uBytes, 0);
        return uiAt;
    }
    // The word must already lie in the buffer, and may be marked only once: a second mark gives a
    // gap of 0, which Finish refuses.
    void Pointer(uint32_t uiAt, uint32_t uiTarget)
    {
        Le_Write32(&bytes[uiAt], uiTarget);
        marks.push_back(uiAt);
    }
    // False for a gap between pointers that is a whole multiple of 32,768 bytes: the steps
    // cannot mark a word there.
    bool Finish(std::vector<uint8_t>* pOut, std::string* pError)
    {
        // The steps begin on a 4-byte boundary, whatever the length of the last list.
        while (bytes.size() % 4 != 0)
        {
            bytes.push_back(0);
        }
        if (marks.empty())
        {
            *pOut = bytes;  // no steps: offset 0
            return true;
        }
        // Steps only move forward, so the marks must ascend. The first gap is measured from the
        // file's start, not from the payload.
        std::sort(marks.begin(), marks.end());
        const uint32_t uiSteps = uint32_t(bytes.size());
        uint32_t uiPos = 0;
        for (const uint32_t uiMark : marks)
        {
            uint32_t uiGap = uiMark - uiPos;
            // After the skips such a gap would leave a marking step of 0, outside the range
            // 1..32,767.
            if (uiGap % 32768 == 0)
            {
                *pError = "pointer at byte " + std::to_string(uiMark) +
                          " lies a whole multiple of 32,768 bytes after the one before";
                return false;
            }
            // Long gaps go in whole 32,768-byte skips, leaving a marking step of 1..32,767.
            while (uiGap > 32767)
            {
                // A gap of 70,000 becomes 0x8002 (two skips, 65,536 bytes) and then the step
                // 4,464. At least one skip is counted here, so the word never equals the closing
                // 0x8000.
                const uint32_t uiSkips = std::min<uint32_t>(uiGap / 32768, 0x7FFF);
                Le_Append16(&bytes, uint16_t(0x8000u | uiSkips));
                uiGap -= uiSkips * 32768;
            }
            Le_Append16(&bytes, uint16_t(uiGap));
            uiPos = uiMark;
        }
        // A skip of zero closes the list.
        Le_Append16(&bytes, 0x8000);
        Le_Write32(&bytes[4], uiSteps);
        *pOut = bytes;
        return true;
    }
};

}  // namespace

std::vector<uint8_t> MkAudio_WriteClipLocations(const std::vector<MkAudio_tClipLocation>& clips)
{
    _tRelocFile f;
    for (const MkAudio_tClipLocation& c : clips)
    {
        // The last four bytes of the record stay zero from Grow.
        const uint32_t uiAt = f.Grow(12);
        Le_Write32(&f.bytes[uiAt], uint32_t(c.iSector));
        Le_Write32(&f.bytes[uiAt + 4], c.uiSize);
    }
    std::vector<uint8_t> out;
    std::string sError;
    f.Finish(&out, &sError);  // no pointers: always written
    return out;
}

bool MkAudio_WriteBankTable(const std::vector<std::vector<int16_t>>& banks,
                            std::vector<uint8_t>* pOut, std::string* pError)
{
    _tRelocFile f;
    const uint32_t uiRoot = f.Grow(8);
    Le_Write32(&f.bytes[uiRoot], uint32_t(banks.size()));
    // All bank records lie together ahead of the clip lists, so bank b is found at uiBanks + 8 x
    // b. Banks of three clips and one clip give records at 16 and 24, lists at 32 and 44, pointer
    // words at 12, 20 and 28, and so the steps 12, 8, 8.
    const uint32_t uiBanks = f.Grow(8 * banks.size());
    f.Pointer(uiRoot + 4, uiBanks);
    for (size_t b = 0; b < banks.size(); ++b)
    {
        // The count is stored as a signed 16-bit number.
        if (banks[b].size() > 32767)
        {
            *pError = "bank " + std::to_string(b) + " has more than 32,767 clips";
            return false;
        }
        const uint32_t uiRecord = uiBanks + uint32_t(8 * b);
        Le_Write16(&f.bytes[uiRecord], uint16_t(banks[b].size()));
        Le_Write16(&f.bytes[uiRecord + 2], 0xFFFF);
        // The pointer stays zero and unmarked, so no relocation step touches it.
        if (banks[b].empty())
        {
            continue;
        }
        const uint32_t uiClips = f.Grow(4 * banks[b].size());
        for (size_t c = 0; c < banks[b].size(); ++c)
        {
            // The clip index is the second half of its 4-byte record; the first half stays zero.
            Le_Write16(&f.bytes[uiClips + 4 * c + 2], uint16_t(banks[b][c]));
        }
        f.Pointer(uiRecord + 4, uiClips);
    }
    return f.Finish(pOut, pError);
}

bool MkAudio_WriteNameList(const std::vector<MkAudio_tNameRecord>& players,
                           std::vector<uint8_t>* pOut, std::string* pError)
{
    _tRelocFile f;
    const uint32_t uiRoot = f.Grow(4);
    // The root pointer is at byte 8 and the records start at 12. The comment lists follow them
    // all, so their odd lengths cannot push a record's pointer word off a 4-byte boundary.
    const uint32_t uiRecords = f.Grow(16 * players.size());
    f.Pointer(uiRoot, uiRecords);
    for (size_t i = 0; i < players.size(); ++i)
    {
        const MkAudio_tNameRecord& p = players[i];
        // Comments are stored without gaps, so a reader can match them to players' bits only by
        // counting: mask 0xA000 needs exactly two, for bits 15 and 13 in that order. The order is
        // taken as given.
        if (p.comments.size() != size_t(std::popcount(p.u16CommentMask)))
        {
            *pError = "player record " + std::to_string(i) + " has " +
                      std::to_string(p.comments.size()) + " comments for " +
                      std::to_string(std::popcount(p.u16CommentMask)) + " mask bits";
            return false;
        }
        const uint32_t uiAt = uiRecords + uint32_t(16 * i);
        const int16_t as16Names[5] = {p.s16FullName, p.s16LastName, p.s16LastNameHI, p.s16PAName,
                                      p.s16PANameHI};
        for (int n = 0; n < 5; ++n)
        {
            // A name of -1 is stored as 0xFFFF.
            Le_Write16(&f.bytes[uiAt + 2 * uint32_t(n)], uint16_t(as16Names[n]));
        }
        Le_Write16(&f.bytes[uiAt + 10], p.u16CommentMask);
        if (p.comments.empty())
        {
            continue;
        }
        const uint32_t uiComments = f.Grow(2 * p.comments.size());
        for (size_t c = 0; c < p.comments.size(); ++c)
        {
            Le_Write16(&f.bytes[uiComments + 2 * c], uint16_t(p.comments[c]));
        }
        f.Pointer(uiAt + 12, uiComments);
    }
    return f.Finish(pOut, pError);
}

bool MkAudio_WriteCaptions(const std::vector<MkAudio_tCaption>& captions,
                           std::vector<uint8_t>* pOut, std::string* pError)
{
    // Files are numbered as they first appear; the map finds the number, the vector keeps the
    // order for writing.
    std::vector<std::string> files;
    std::map<std::string, uint16_t> fileIndex;
    struct Record
    {
        uint16_t uFile;
        uint32_t uiSector;
        const MkAudio_tCaption* pCaption;
    };
    std::vector<Record> records;
    for (const MkAudio_tCaption& c : captions)
    {
        if (c.sClipFile.size() >= kNameBytes || c.uSpeaker >= kSpeakers)
        {
            *pError = "caption of " + c.sClipFile + " sector " + std::to_string(c.uiSector) +
                      ": path too long or unknown speaker";
            return false;
        }
        auto it = fileIndex.find(c.sClipFile);
        if (it == fileIndex.end())
        {
            it = fileIndex.emplace(c.sClipFile, uint16_t(files.size())).first;
            files.push_back(c.sClipFile);
        }
        // Keeps the address of the caption instead of copying its text; captions does not change
        // during the call.
        records.push_back({it->second, c.uiSector, &c});
    }
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b)
              { return std::tie(a.uFile, a.uiSector) < std::tie(b.uFile, b.uiSector); });
    // Sorting has put equal file and sector pairs side by side, so comparing neighbours finds
    // every duplicate.
    for (size_t r = 1; r < records.size(); ++r)
    {
        if (records[r].uFile == records[r - 1].uFile &&
            records[r].uiSector == records[r - 1].uiSector)
        {
            *pError = "clip at sector " + std::to_string(records[r].uiSector) + " of " +
                      files[records[r].uFile] + " is captioned twice";
            return false;
        }
    }
    std::vector<uint8_t> out = {'C', 'A', 'P', 'T'};
    Le_Append32(&out, uint32_t(files.size()));
    Le_Append32(&out, uint32_t(records.size()));
    // The header needs the text's total size, so the text is joined before any record is written.
    // It must follow the sorted order, which the offsets below rely on.
    std::string sText;
    for (const Record& r : records)
    {
        sText += r.pCaption->sText;
    }
    Le_Append32(&out, uint32_t(sText.size()));
    for (const std::string& sFile : files)
    {
        const size_t uAt = out.size();
        // The resize fills the whole field with zeros, and the copy then covers its start.
        out.resize(uAt + kNameBytes, 0);
        std::memcpy(&out[uAt], sFile.data(), sFile.size());
    }
    // Running byte offset into the joined text, which has no terminators: captions of 5 and 7
    // bytes get offsets 0 and 5, and the length in each 16-byte record marks the end.
    uint32_t uiOffset = 0;
    for (const Record& r : records)
    {
        Le_Append16(&out, r.uFile);
        out.push_back(r.pCaption->uSpeaker);
        out.push_back(0);
        Le_Append32(&out, r.uiSector);
        Le_Append32(&out, uiOffset);
        Le_Append32(&out, uint32_t(r.pCaption->sText.size()));
        uiOffset += uint32_t(r.pCaption->sText.size());
    }
    out.insert(out.end(), sText.begin(), sText.end());
    *pOut = std::move(out);
    return true;
}

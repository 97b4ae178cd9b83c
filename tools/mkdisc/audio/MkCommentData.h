#pragma once
// The commentary's data members and the captions manifest: the clip location table
// ("CommentMacro.xml.bin"), the bank table ("CommentBank.xml.bin") and the name list
// ("UniqueNameList.xml.bin"), each a relocatable data file ({u32 0, u32 offset of the relocation
// steps, payload}, pointers stored as offsets from the file's start), and "\AUDIO\SCRIPT.BIN",
// the words of every clip (layout in src/audio/AudioCaptions.h).

#include <cstdint>
#include <string>
#include <vector>

// One clip's place in its clip data file.
struct MkAudio_tClipLocation
{
    int32_t iSector;  // 2,048-byte sectors from the file's start
    uint32_t uiSize;  // bytes
};

// The payload is the array of 12-byte records {s32 sector, u32 size, u16 0, 2 bytes 0} indexed by
// clip index; it holds no pointer.
std::vector<uint8_t> MkAudio_WriteClipLocations(const std::vector<MkAudio_tClipLocation>& clips);

// banks[b] lists the clip indices of bank b. The payload's root is {u32 bank count, pointer to
// the bank records}; a bank record is {s16 clip count, s16 -1 (not used yet), pointer to its
// {u16 0, s16 clip index} records, null for an empty bank}. False (reason in *pError) for a bank
// of more than 32,767 clips.
[[nodiscard]] bool MkAudio_WriteBankTable(const std::vector<std::vector<int16_t>>& banks,
                                          std::vector<uint8_t>* pOut, std::string* pError);

// One player's name clips and player-specific comments: one clip per set bit of the mask, from
// bit 15 down.
struct MkAudio_tNameRecord
{
    int16_t s16FullName = -1;
    int16_t s16LastName = -1;
    int16_t s16LastNameHI = -1;
    int16_t s16PAName = -1;
    int16_t s16PANameHI = -1;
    uint16_t u16CommentMask = 0;
    std::vector<int16_t> comments;
};

// The payload's root is a pointer to the array of 16-byte records {s16 x 5 name clips, u16 mask,
// pointer to the packed comments, null when there are none}. False (reason in *pError) when a
// record's comment count differs from its mask's set bits.
[[nodiscard]] bool MkAudio_WriteNameList(const std::vector<MkAudio_tNameRecord>& players,
                                         std::vector<uint8_t>* pOut, std::string* pError);

struct MkAudio_tCaption
{
    std::string sClipFile;  // disc path, "\AUDIO\COMMENT.BIN;1"
    uint32_t uiSector;      // where the clip starts in it
    uint8_t uSpeaker;       // AudioCaptions_eSpeaker
    std::string sText;
};

// The manifest with its records sorted by file (in order of first appearance) and sector. False
// (reason in *pError) for a clip captioned twice, a file path of 32 characters or more, or an
// unknown speaker.
[[nodiscard]] bool MkAudio_WriteCaptions(const std::vector<MkAudio_tCaption>& captions,
                                         std::vector<uint8_t>* pOut, std::string* pError);

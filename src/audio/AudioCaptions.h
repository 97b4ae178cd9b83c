#pragma once
// The captions manifest "\AUDIO\SCRIPT.BIN": the words of every recorded clip, found by the clip
// file and the sector the clip starts on. Little-endian:
//   header   "CAPT", u32 file count F, u32 record count R, u32 text bytes T
//   F names  32 bytes each: a clip file's disc path, zero-terminated ("\AUDIO\COMMENT.BIN;1")
//   R records 16 bytes each: u16 file (0..F-1), u8 speaker, u8 0, u32 sector, u32 text offset,
//            u32 text length; sorted by file, then sector, no two alike
//   T bytes  the texts (not terminated)
// The manifest is outside input: every count, index and range is checked by the reader.

#include <cstdint>

inline constexpr uint32_t AUDIOCAPTIONS_HEADER_BYTES = 16;
inline constexpr uint32_t AUDIOCAPTIONS_NAME_BYTES = 32;
inline constexpr uint32_t AUDIOCAPTIONS_RECORD_BYTES = 16;
inline constexpr char AUDIOCAPTIONS_MAGIC[4] = {'C', 'A', 'P', 'T'};

// Who speaks a clip.
enum AudioCaptions_eSpeaker : uint8_t
{
    AUDIOCAPTIONS_PLAY_BY_PLAY = 0,
    AUDIOCAPTIONS_COLOUR = 1,
    AUDIOCAPTIONS_ANNOUNCER = 2,
    AUDIOCAPTIONS_UMPIRE = 3,
    AUDIOCAPTIONS_CROWD = 4,  // fans and vendors in the stands
    AUDIOCAPTIONS_SPEAKERS
};

// A checked manifest over the loaded bytes (which must outlive it).
struct AudioCaptions_tManifest
{
    const uint8_t* pBytes;
    uint32_t uiFiles;
    uint32_t uiRecords;
    uint32_t uiTextBytes;
};

struct AudioCaptions_tCaption
{
    AudioCaptions_eSpeaker eSpeaker;
    const char* pText;  // not terminated
    uint32_t uiLength;
};

// Checks the whole manifest (sizes, names, records, order, texts); bytes past its end (a disc
// file's sector padding) are ignored. Answers 1 and fills *pOut,
// or 0 with one line naming the fault.
[[nodiscard]] int AudioCaptions_Read(const uint8_t* pBytes, uint32_t uiSize,
                                     AudioCaptions_tManifest* pOut);
// The caption of the clip starting at uiSector of the named clip file (compared without regard
// to case): 1 and *pOut filled, or 0 when the manifest has none.
int AudioCaptions_Find(const AudioCaptions_tManifest* pManifest, const char* pszClipFile,
                       uint32_t uiSector, AudioCaptions_tCaption* pOut);

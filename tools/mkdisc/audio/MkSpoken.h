#pragma once
// The sample disc's spoken clip files, made from the speech catalogues: the stadium announcer's
// "\AUDIO\ORGANPA.BIN" with its index archive "ORGANPA.DIR", the commentary's "\AUDIO\COMMENT.BIN"
// with "COMMENT.DIR", and the captions of every spoken clip. A clip index or bank that no
// catalogue row speaks plays one shared silent clip, so every index a handler may name is
// valid.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkCatalogue.h"
#include "tools/mkdisc/audio/MkCommentData.h"

// The announcer's table runs to the seventh-inning organ; the commentary's to the uniform
// number 99 (14,996 + 2 x 99). The commentary's banks run to the last bank its handlers name.
inline constexpr int MKSPOKEN_PA_CLIPS = 8791;
inline constexpr int MKSPOKEN_COMMENT_CLIPS = 15195;
inline constexpr int MKSPOKEN_COMMENT_BANKS = 10478;
// Records of the commentary's name list (player ids 0-1,839 and 4,000-4,027).
inline constexpr int MKSPOKEN_NAME_RECORDS = 1868;
inline constexpr double MKSPOKEN_SILENCE_SECONDS = 0.25;

struct MkSpoken_tFile
{
    std::string sDiscPath;                     // "\AUDIO\ORGANPA.BIN;1"
    std::vector<uint8_t> bin;                  // the clip file
    std::vector<MkAudio_tClipLocation> table;  // by clip index
    std::vector<std::vector<int16_t>> banks;   // clip indices by bank number
    std::vector<int> spoken;                   // clip indices that catalogue rows speak
    uint32_t uiSilentSector = 0;               // where the shared silent clip lies
};

struct MkSpoken_tSpeech
{
    MkSpoken_tFile organPa;
    MkSpoken_tFile comment;
    std::vector<MkAudio_tCaption> captions;  // of both files
    MkSpeech_tStats stats;
    std::vector<MkAudio_tNameRecord> names;  // the name list, MKSPOKEN_NAME_RECORDS records
    int iNamedPlayers = 0;
    int iStars = 0;
};

// One clip file from its catalogue entries: iClips named clip indices (more when a row's number
// is higher), and, when iBanks > 0, that many banks, the silent clip's index right after the
// named ones and the banks' clips after it. clips[i] is the rendered clip of entries' line i in
// reading order (clip rows one line, bank rows one per line). False (reason in *pError) when the
// counts disagree or a bank has more clips than a bank can hold.
[[nodiscard]] bool MkSpoken_BuildFile(const std::vector<MkCatalogue_tEntry>& entries,
                                      const std::vector<MkSpeech_tClip>& clips, int iClips,
                                      int iBanks, MkSpoken_tFile* pFile,
                                      std::vector<MkAudio_tCaption>* pCaptions,
                                      std::string* pError);

// Reads the catalogues (sRoot/ballpark and sRoot/commentary), checks them (numbers unique, every
// ballpark chatter clip of the announcer's table spoken), adds the sample league's names and its
// stars' comments (MkNames.h), speaks every line, adds the music clips to the announcer's file and
// builds both files. A name or comment that
// gives no speech is left out with one line (the player is then said by number). False with one
// line in *pError.
// A clip made elsewhere for the announcer's file (the organ's tunes), captioned sCaption.
struct MkSpoken_tMusicClip
{
    int iNumber;
    std::string sName;
    std::string sCaption;
    std::vector<uint8_t> blocks;  // ADPCM at MKSPEECH_RATE
};

[[nodiscard]] bool MkSpoken_Build(const std::string& sRoot, const std::string& sCacheDir,
                                  int iThreads, const std::vector<MkSpoken_tMusicClip>& music,
                                  MkSpoken_tSpeech* pOut, std::string* pError);

// The index members of a built file: clip locations, bank table, and (commentary only) the name
// list of MKSPOKEN_NAME_RECORDS records.
[[nodiscard]] bool MkSpoken_Macro(const MkSpoken_tFile& file, std::vector<uint8_t>* pOut);
[[nodiscard]] bool MkSpoken_Banks(const MkSpoken_tFile& file, std::vector<uint8_t>* pOut,
                                  std::string* pError);
[[nodiscard]] bool MkSpoken_NameList(const MkSpoken_tSpeech& speech, std::vector<uint8_t>* pOut,
                                     std::string* pError);

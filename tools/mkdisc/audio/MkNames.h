#pragma once
// The sample league's players as the disc speaks them: every player of the clubs' majors and
// minors and every free agent is named (created and generated players are said by their
// numbers); the play-by-play voice says each full name, and each surname plain and excited, into
// "\AUDIO\COMMENT.BIN"; the announcer calls each player plain and excited into
// "\AUDIO\ORGANPA.BIN"; the league's stars also get comments of their own: colour lines in the
// commentary's file, and three calls from the stands in turn in the announcer's.

#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkCatalogue.h"
#include "tools/mkdisc/audio/MkCommentData.h"

struct MkLeague_tLeague;

// Clip numbers: the commentary's full names (one per named player), then its last names (plain
// and excited, one pair per surname), its stars' colour lines (16 numbers a star, one per comment
// kind); the announcer's names (plain and excited, one pair per named player) and its stars'
// calls from the stands (3 numbers per kind a star, 12 numbers a star).
inline constexpr int MKNAMES_COMMENT_NAMES = 16000;
inline constexpr int MKNAMES_COMMENT_STARS = 21000;
inline constexpr int MKNAMES_PA_NAMES = 20000;
inline constexpr int MKNAMES_PA_STARS = 24000;
inline constexpr int MKNAMES_STARS = 40;
// The most stars one club may have, so that any roster's comments fit the game's copies.
inline constexpr int MKNAMES_STARS_PER_CLUB = 2;

struct MkNames_tPlayer
{
    int iId;      // the player record's general id
    int iRecord;  // his record of the name list
    std::string sFull;
    std::string sLast;
    int iTeam;      // s8GEN_TEAMINX
    int iPosition;  // s8GEN_POSITION
    char cRole;     // cPITCH_ROLE
    int iRating;    // s8GEN_RATING
};

// The name list record of a player id (ids 0-1,839 and 4,000-4,027), or -1.
int MkNames_Record(int iId);

// The players the disc names, in the league's file order.
std::vector<MkNames_tPlayer> MkNames_Players(const MkLeague_tLeague& league);

// What the names add to the two clip files.
struct MkNames_tPlan
{
    std::vector<MkCatalogue_tEntry> comment;   // rows of "\AUDIO\COMMENT.BIN"
    std::vector<MkCatalogue_tEntry> organPa;   // rows of "\AUDIO\ORGANPA.BIN"
    std::vector<MkAudio_tNameRecord> records;  // the whole name list, by record
    std::vector<int> stars;                    // general ids of the stars
};

// The plan for the given players (each row's line optional: see MkNames_Unspoken).
MkNames_tPlan MkNames_Plan(const std::vector<MkNames_tPlayer>& players);

// Forgets a clip that gave no speech: every name field naming it becomes -1 and every comment
// naming it -1 (the kind then says nothing).
void MkNames_Unspoken(int iClip, bool bPa, MkNames_tPlan* pPlan);

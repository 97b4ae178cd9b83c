#pragma once
// User profiles: lifetime totals of each human player slot ("UserRecords.bin"), their challenge
// records, per-pitch-type counts and a shared pool of recorded pitches from which batting and
// pitching profiles are made on demand.

#include <cstdint>

#include "src/stats/StatsKeys.h"
#include "src/stats/UserRecords.h"

constexpr int USER_PITCH_POOL = 4096;
constexpr int USER_PITCH_HEADERS = 16;

// One recorded game in the pitch pool (16 bytes); the record positions are pool indexes.
struct User_tPitchHistoryHeader
{
    int16_t iHomeUserInx;
    int16_t iVisitUserInx;
    int32_t iBirthDate;    // running game number, 0 = free
    int32_t pFirstRecord;  // pool index, inclusive
    int32_t pLastRecord;   // pool index, inclusive
};
static_assert(sizeof(User_tPitchHistoryHeader) == 16);

struct User_tBattingProfileData
{
    int16_t aiABPerLoc[25], aHitsPerLoc[25], aiBAVGPerLoc[25];
    int16_t iAB, iBAVG, iSlugPCT;
    float fOutOfZonePcnt;
    int16_t iH, i2B, i3B, iHR;
    int16_t aiABPerPitch[10], aiHPerPitch[10], aiTBPerPitch[10];
    int8_t iBestPitchType, iBestPitchLoc, iWorstPitchType, iWorstPitchLoc;
};

// Loads the slots from the statistics archive (directory index hDirFile).
[[nodiscard]] bool User_Init(int hDirFile);
// Same from a "UserRecords.bin" image (outside input: header and size checked). A refused image
// leaves no slots and answers false after one diagnostic line.
[[nodiscard]] bool User_InitFromMemory(const uint8_t* pFile, uint32_t nSize);
// The saved part of the block (from the first user record) and its size, 184 n + 8,448.
uint8_t* User_GetUserDataBaseLoc(int* pSize);
int User_GetUserDataBaseSize();
// Whether a saved copy of the block (outside input, iSize bytes) fits this run's block: its size,
// slot indexes, terminated names and pitch-history positions inside the pool. A refused copy
// gets one diagnostic line.
[[nodiscard]] bool User_CheckUserDataBase(const uint8_t* pBlock, int iSize);
int User_GetTotalUserCnt();
int User_GetActiveUserCnt();
// 1..n a slot, 0 and -2 the dummy user, -1 the computer; else null.
User_tDBForm* User_GetUserByInx(int iIndex);
User_tDBFormKSC* User_KSC_GetUserByInx(int iIndex);
User_tPerPitchHistory* User_GetUserPPHByInx(int iIndex);
User_tDBFormKSC* User_KSC_GetUserByUser(const User_tDBForm* pUStats);
uint32_t User_KSC_GetUserID(const User_tDBForm* pUStats);
uint32_t User_KSC_GetUserIDByInx(int iIndex);
int User_NextUserIndex(int iIndex, int iDelta, int bCPUOK);
int User_NextHumanUserIndex(int iIndex, int iDelta);
int User_NextAvailableUserIndex(int iOldIndex, int iDelta, const int* aTaken, int iLength,
                                int bCPUOK);
int User_RefreshUserInx(int iIndex, uint32_t iID);
int User_GetWinsInLast10(const User_tDBForm* pUStats);
int User_GetStreak(const User_tDBForm* pUStats);
void User_KSC_UpdateBest(User_tStatTeamTriplet* pBest, int iStat, int iTeamWith, int iTeamUpon);
User_tStatTeamTriplet* User_GetKSCHighTriplet(User_tDBForm* pUStats, int iStat);
// Records a finished game's pitch lists and per-pitch-type counts (from the box score).
void User_MergePitchHistoryWithUser(int iVisitUserInx, int iHomeUserInx);
const User_tPitchHistoryHeader* User_GetPitchHistoryHeaders();
// A slot taken by a new user keeps no recorded games of its former owner: his side of each game
// becomes the computer's, and a game with no user left in it is freed.
void User_ForgetPitchHistory(int iIndex);
const User_tPitchHistory* User_GetPitchPool();
// Profile of the current user for one pitch type (-1 all).
void User_SetCurrentUser(int iIndex);
void User_SetCurrentPitchType(int iPitchType);
const User_tBattingProfileData* User_CreateProfile(int bMakeBattingProfile);
// The profile last built.
const User_tBattingProfileData* User_GetCurrentProfile();
// Challenge batting average and OPS (on-base plus slugging), each in thousandths.
int User_KSC_GetBAverage(const User_tDBFormKSC* pKSC);
int User_KSC_GetOPS(const User_tDBFormKSC* pKSC);
// Keys 278..354. The key being read stays readable for the accessors that serve several keys.
int User_FieldIsAnInt(int iKey);
intptr_t User_GetIntFieldByKey(User_tDBForm* pUStats, int iKey);
float User_GetFloatFieldByKey(User_tDBForm* pUStats, int iKey);
int User_GetLastAccessKey();
// Sort list: greatest first (texts from the end of the alphabet); Reverse gives the smallest first.
void User_SortByKey(int iKey);
void User_SortByKeyReverse(int iKey);
User_tDBForm* User_GetSorted(int i);
// The shell's game type is the challenge.
int User_IsChallengeGame();
// The next sort-list position after ppUserDB (from the start when null) whose user meets the
// criteria, after passing over iSkipCnt matches; null at the end. Only Stats_kUserActive is
// looked at: 1 empty slots, 2 slots neither empty nor the dummy user, 3 slots not empty
// (SearchCriteria_HumanUserCriteria lists the human users).
User_tDBForm** User_GetNextUser(User_tDBForm** ppUserDB, const Stats_tAccessInfo* pCriteria,
                                int iSkipCnt);
// Prepares the shell's game set-up for a challenge game.
void User_KSCSetSettings();
// Name entry: accepts the name (1, block marked changed) when no other slot in use bears it;
// otherwise opens the name-taken dialog and answers 0.
int User_ValidationCallback(const char* pTWString);
// Unsaved changes to the user block.
int User_IsDirty();
void User_SetDirty(int bDirty);

#pragma once
// User profiles: lifetime totals of each human player slot, loaded from "UserRecords.bin".

#include <cstdint>

#include "src/stats/UserRecords.h"

// Loads the slots from a "UserRecords.bin" image (outside input: header and size checked).
// A refused image leaves no slots and answers false after one diagnostic line.
[[nodiscard]] bool User_InitFromMemory(const uint8_t* pFile, uint32_t nSize);
int User_GetTotalUserCnt();
int User_GetActiveUserCnt();
// 1..n a slot, 0 and -2 the dummy user, -1 the computer; else null.
User_tDBForm* User_GetUserByInx(int iIndex);
User_tDBFormKSC* User_KSC_GetUserByInx(int iIndex);
User_tDBFormKSC* User_KSC_GetUserByUser(const User_tDBForm* pUStats);
int User_GetWinsInLast10(const User_tDBForm* pUStats);
int User_GetStreak(const User_tDBForm* pUStats);
void User_KSC_UpdateBest(User_tStatTeamTriplet* pBest, int iStat, int iTeamWith, int iTeamUpon);
// The shell's game type is the challenge (the set-up marks it).
void User_SetChallengeGame(int bChallenge);
int User_IsChallengeGame();

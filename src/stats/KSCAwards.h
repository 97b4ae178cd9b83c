#pragma once
// Challenge award codes: the code generators (stand-in until the award module is built: every
// code comes out empty) and their printable texts for the user keys 342..348.

#include <cstdint>

struct User_tDBForm;

constexpr int KSC_CODE_CHARS = 128;

// Writes the best-game code of statistic iStat (0 hits .. 5 strike-outs) as zero-terminated
// 16-bit characters; empty when there is none.
void DareVavadoAwards_GenerateHighCode(User_tDBForm* pUStats, int iStat, uint16_t* pBuffer);
// Writes the average code likewise; empty with fewer than 5 challenge games.
void DareVavadoAwards_GenerateAverageCode(User_tDBForm* pUStats, uint16_t* pBuffer);

// Printable texts: each character as one byte, the two spacing bytes 1, 2 between characters.
// The average text of a user with fewer than 5 challenge games is a request to play them.
const char* _UserDB_KSC_GetAverageCode(User_tDBForm* pUStats);
const char* _UserDB_KSC_GetBestCode(User_tDBForm* pUStats, int iStat);

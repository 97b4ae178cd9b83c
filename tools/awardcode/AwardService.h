#pragma once
// The award service's side of the challenge codes, for checking what the game writes: reads a
// code back with the service's private exponent and gives every field of its record.

#include <cstdint>
#include <string>
#include <string_view>

#include "src/stats/KSCAwards.h"

struct AwardService_tCode
{
    bool bBest;                                // best code (else average code)
    uint32_t u32GamePrivate;                   // the game's private exponent found for the code
    uint8_t aRecord[KSC_AVERAGE_RECORD_SIZE];  // the deciphered record (8 or 24 bytes used)
};

// The service's private exponent from a key file: '#' comment lines and one decimal number,
// which must give the game's PUBLIC value. False with one line in *pError otherwise.
bool AwardService_ReadKeyFile(const char* pszPath, uint32_t* pu32Key, std::string* pError);

// Checks and deciphers a code: its length, alphabet and unused bits, the clear length, then
// every private exponent whose public value has the clear byte, until one gives a record whose
// CRC and fixed fields hold; last the check character. False with one line in *pError for a
// code that fails any check.
bool AwardService_Decode(std::string_view sCode, uint32_t u32ServiceKey, AwardService_tCode* pCode,
                         std::string* pError);

// The record's fields, one "name: value" line each.
std::string AwardService_Describe(const AwardService_tCode& code);

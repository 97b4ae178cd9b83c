#pragma once
// The speech catalogues: readable lists of what every spoken clip and bank says, one file per
// group of handlers (tools/mkdisc/audio/commentary/*.txt, tools/mkdisc/audio/ballpark/*.txt).
// A row, '|' between its fields ('#' starts a comment line):
//
//   NUMBER | KIND | SPEAKER | MEANING | LINE [/ LINE ...]
//
//   NUMBER   a clip or bank number, or a family "BASE+n for n=A..B" or "BASE+Kn for n=A..B"
//            (numbers BASE + K x n)
//   KIND     "clip" (one line) or "bank" (each line a clip of the bank; bank lines of the same
//            speaker and words share one clip)
//   SPEAKER  pbp, colour, announcer, umpire, chatter or vendor
//   MEANING  when the handlers use it ("after a name" when a name is stitched in front)
//   LINE     the words; a family's clip row gives one line for all (with {n} for n in words,
//            {ordinal} for n + 1 as an ordinal, {city} and {club} for club n, {park} for
//            ballpark n) or one line per n
//
// A row without lines, with an unknown kind or speaker, or whose number is already taken in its
// space (clips or banks) fails the build, naming the file and line.

#include <string>
#include <vector>

#include "tools/mkdisc/audio/MkSpeech.h"

enum MkCatalogue_eKind
{
    MKCATALOGUE_CLIP,
    MKCATALOGUE_BANK,
};

struct MkCatalogue_tEntry
{
    int iNumber;
    MkCatalogue_eKind eKind;
    MkSpeech_eSpeaker eSpeaker;
    std::vector<std::string> lines;  // one for a clip, one per clip for a bank
    std::string sWhere;              // "file:line" of its row
};

// Reads one catalogue's text (sName names it in errors) and appends its entries. False with one
// line in *pError naming the row.
[[nodiscard]] bool MkCatalogue_Parse(const std::string& sText, const std::string& sName,
                                     std::vector<MkCatalogue_tEntry>* pOut, std::string* pError);

// Reads every "*.txt" of a folder, in name order. False when the folder cannot be read or a file
// fails to parse.
[[nodiscard]] bool MkCatalogue_ReadFolder(const std::string& sDir,
                                          std::vector<MkCatalogue_tEntry>* pOut,
                                          std::string* pError);

// False, naming both rows, when a number is given twice in one space.
[[nodiscard]] bool MkCatalogue_CheckUnique(const std::vector<MkCatalogue_tEntry>& entries,
                                           std::string* pError);

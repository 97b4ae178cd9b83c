#pragma once
// What goes on the sample disc. Each content area registers the bytes of its files: whole disc
// files by disc path, or members of an archive by archive path plus member path (nested
// archives separate their levels with '/'). A file nobody registers gets a small valid
// placeholder: an empty DIR archive for archives, one zero sector for the rest.
//
//   MkDisc_RegisterMember(pContent, "STADIUMS.DIR", "PARK01.DIR/LIGHTPARAMS.INI", &MakeLights);
//
// Each area library mkdisc_<area> provides tools/mkdisc/<area>/Register.h declaring
// void MkDisc_Register_<area>(MkDisc_tContent*); the mkdisc command (MkDiscMain.cpp) calls each
// one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/mkdisc/disc/IsoWriter.h"

// Fills the bytes of one file; false (after a diagnostic line) fails the whole build.
using MkDisc_FileFn = std::function<bool(std::vector<uint8_t>* pOut)>;

struct MkDisc_tContent
{
    struct tFile
    {
        std::string sDiscPath;  // canonical: "\DIR\NAME.EXT;1", upper case
        MkDisc_FileFn fn;
    };
    struct tMember
    {
        std::string sDiscPath;    // the archive's disc file, canonical
        std::string sMemberPath;  // "NAME" or "NESTED.DIR/NAME", case as recorded
        MkDisc_FileFn fn;
    };
    std::vector<tFile> files;
    std::vector<tMember> members;
};

// Disc paths may be given as "\STATS\STATS.BIN;1", "STATS\STATS.BIN" or "stats/stats.bin".
std::string MkDisc_CanonicalDiscPath(const std::string& sPath);

// Registration; a later registration of the same file or member replaces the earlier one.
void MkDisc_RegisterFile(MkDisc_tContent* pContent, const std::string& sDiscPath, MkDisc_FileFn fn);
void MkDisc_RegisterMember(MkDisc_tContent* pContent, const std::string& sArchivePath,
                           const std::string& sMemberPath, MkDisc_FileFn fn);

// Makes every file of the disc map, in map order. False (with a diagnostic line) when a
// registered path is not on the disc, a generator fails, or a file both is registered whole and
// has registered members.
[[nodiscard]] bool MkDisc_BuildDiscFiles(const MkDisc_tContent& content,
                                         std::vector<MkDisc_tIsoFile>* pFiles);

#pragma once
// The host-folder side of the card stand-in: names, paths, listings and cluster accounting.
// Internal to platform/mc.

#include "platform/mc/Mc.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mchost
{

enum class CardState
{
    None,
    Unformatted,
    Formatted
};

// True for a name the card can hold: 1..31 printable ASCII characters, none of / \ : * ?,
// and not "." or "..".
bool IsCardName(std::string_view name);

// A card path resolved into its parts (each a card name); the root is no parts.
using Parts = std::vector<std::string>;

// Resolves pPath against cwd. "." parts are dropped; ".." and bad names give MC_RES_BADNAME.
// With pPattern, the last part is returned there instead (it may hold '*' and '?').
int ResolvePath(const Parts& cwd, const char* pPath, Parts* pOut, std::string* pPattern);

bool MatchPattern(std::string_view pattern, std::string_view name);

std::filesystem::path CardFolder(const std::filesystem::path& root, int port);
std::filesystem::path UnformattedMark(const std::filesystem::path& root, int port);
CardState StateOnHost(const std::filesystem::path& root, int port);
std::filesystem::path HostPath(const std::filesystem::path& card, const Parts& parts);

// Kind of a host entry as the card sees it; symbolic links and other kinds are invisible.
enum class Kind
{
    Missing,
    File,
    Dir,
    Invisible
};
Kind KindOf(const std::filesystem::path& p);

// Names of the entries of a host folder the card can see, sorted.
std::vector<std::string> VisibleNames(const std::filesystem::path& dir);

// Clusters a directory takes for n entries of its own (n excludes "." and "..").
uint32_t DirClusters(uint32_t nEntries);
uint32_t FileClusters(uint64_t size);
// Clusters the whole card uses (the root's first cluster is the card's own).
uint32_t UsedClusters(const std::filesystem::path& card);

// Fills one directory entry for a host entry (name given separately for "." and "..").
void FillEntry(const std::filesystem::path& host, const char* pName, sceMcTblGetDir* pOut);

}  // namespace mchost

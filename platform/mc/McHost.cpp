/*
 * Maps memory card operations onto a host folder: it checks and resolves card paths, finds out
 * which card a port holds, lists what the card can see, counts its clusters and fills directory
 * entries. A path goes through ResolvePath, which yields checked parts, and HostPath then appends
 * them to the folder from CardFolder. KindOf decides what counts as a file or folder, and the
 * state check, the listing and the cluster count rest on it. The functions keep no state, so each
 * call reads the host anew.
 */
#include "platform/mc/McHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace mchost
{

bool IsCardName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<size_t>(MC_NAME_MAX))
        return false;
    if (name == "." || name == "..")
        return false;
    for (char c : name)
    {
        // A plain char may be signed; as unsigned, the bytes of a non-ASCII UTF-8 character (0x80
        // and up) land above 0x7E and are refused.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E)
            return false;
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?')
            return false;
    }
    return true;
}

// Looser than IsCardName: '*' and '?' pass, and so does ".", which ResolvePath then hands back as
// the pattern text.
static bool _IsPatternName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<size_t>(MC_NAME_MAX))
        return false;
    for (char c : name)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return name != "..";
}

int ResolvePath(const Parts& cwd, const char* pPath, Parts* pOut, std::string* pPattern)
{
    if (!pPath)
        return MC_RES_BADNAME;
    // Looks at no more than 256 characters, enough to tell a path of 255, which is accepted, from
    // a longer one.
    const size_t len = strnlen(pPath, MC_PATH_MAX + 1);
    if (len > static_cast<size_t>(MC_PATH_MAX))
        return MC_RES_BADNAME;
    const std::string_view path(pPath, len);

    // Built apart from the outputs, so pOut may point at cwd itself and a refused path leaves both
    // outputs as they were.
    Parts parts;
    if (path.empty() || path[0] != '/')
        parts = cwd;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Empty pieces are dropped, so "/a//b" gives "a" and "b". The last piece sets start to size +
    // 1, which ends the loop.
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            pieces.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    // A path ending in '/' names a directory; no pattern part is left then.
    const bool bTrailingSlash = !path.empty() && path.back() == '/';
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string_view piece = pieces[i];
        const bool bLast = i + 1 == pieces.size() && !bTrailingSlash;
        if (pPattern && bLast)
        {
            if (!_IsPatternName(piece))
                return MC_RES_BADNAME;
            *pPattern = std::string(piece);
            continue;
        }
        if (piece == ".")
            continue;
        if (!IsCardName(piece))
            return MC_RES_BADNAME;
        parts.emplace_back(piece);
    }
    // "/" gives no parts and "save/" gives the part "save"; both get "*" and so match a whole
    // folder.
    if (pPattern && (pieces.empty() || bTrailingSlash))
        *pPattern = "*";
    *pOut = std::move(parts);
    return MC_RES_SUCCEED;
}

// Each '*' first matches nothing and takes one more character whenever the rest fails. With "a*bc"
// and "abbc", 'c' fails against the second 'b', so p returns to the 'b' after the star and n to
// index 2, where "bc" fits.
bool MatchPattern(std::string_view pattern, std::string_view name)
{
    // Iterative wildcard match with one back-track point for the last '*'.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            mark = n;
        }
        else if (star != std::string_view::npos)
        {
            p = star + 1;
            n = ++mark;
        }
        else
        {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

fs::path CardFolder(const fs::path& root, int port)
{
    return root / ("mc" + std::to_string(port));
}

fs::path UnformattedMark(const fs::path& root, int port)
{
    return root / ("mc" + std::to_string(port) + ".unformatted");
}

CardState StateOnHost(const fs::path& root, int port)
{
    // With an empty root the paths below would be relative to the working directory.
    if (root.empty())
        return CardState::None;
    // The folder is tested first, so it wins when a mark exists as well.
    if (KindOf(CardFolder(root, port)) == Kind::Dir)
        return CardState::Formatted;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(UnformattedMark(root, port), ec)))
        return CardState::Unformatted;
    return CardState::None;
}

fs::path HostPath(const fs::path& card, const Parts& parts)
{
    fs::path p = card;
    for (const std::string& s : parts)
        p /= s;
    return p;
}

Kind KindOf(const fs::path& p)
{
    std::error_code ec;
    // Does not follow links, so a link falls through to Invisible. An error counts as Missing.
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || st.type() == fs::file_type::not_found)
        return Kind::Missing;
    if (st.type() == fs::file_type::regular)
        return Kind::File;
    if (st.type() == fs::file_type::directory)
        return Kind::Dir;
    return Kind::Invisible;
}

std::vector<std::string> VisibleNames(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list; an error part way ends the loop with the
    // names gathered so far.
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (!IsCardName(name))
            continue;
        const Kind k = KindOf(it->path());
        if (k == Kind::File || k == Kind::Dir)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

uint32_t DirClusters(uint32_t nEntries)
{
    const uint32_t n = nEntries + 2;  // "." and ".."
    // Rounds up to whole clusters: 3 entries make 5 slots and take (5 + 1) / 2 = 3 clusters, while
    // an empty directory takes 1.
    return (n + MC_ENTRIES_PER_CLUSTER - 1) / MC_ENTRIES_PER_CLUSTER;
}

uint32_t FileClusters(uint64_t size)
{
    const uint64_t c = (size + MC_CLUSTER_SIZE - 1) / MC_CLUSTER_SIZE;
    return c > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(c);
}

static uint64_t _UsedBelow(const fs::path& dir, int depth)
{
    // Only visible names are charged for. A folder past the depth limit still pays for its own
    // entries, but not for what they hold.
    const std::vector<std::string> names = VisibleNames(dir);
    uint64_t used = DirClusters(static_cast<uint32_t>(names.size()));
    if (depth > 32)  // deeper than any path the card accepts
        return used;
    for (const std::string& name : names)
    {
        const fs::path p = dir / name;
        if (KindOf(p) == Kind::Dir)
        {
            used += _UsedBelow(p, depth + 1);
        }
        else
        {
            std::error_code ec;
            const uintmax_t size = fs::file_size(p, ec);
            used += ec ? 0 : FileClusters(size);
        }
    }
    return used;
}

uint32_t UsedClusters(const fs::path& card)
{
    // DirClusters answers at least 1, so the subtraction cannot wrap. A card holding one 1500-byte
    // file uses 2 for the root and 2 for the file, less 1: 3 clusters.
    const uint64_t used = _UsedBelow(card, 0) - 1;
    return used > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(used);
}

static sceMcStDateTime _DateOf(time_t t)
{
    sceMcStDateTime d = {};
    struct tm utc = {};
    if (!gmtime_r(&t, &utc))
        return d;
    // A leap second may read 60, which is held at 59.
    d.Sec = static_cast<uint8_t>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
    d.Min = static_cast<uint8_t>(utc.tm_min);
    d.Hour = static_cast<uint8_t>(utc.tm_hour);
    d.Day = static_cast<uint8_t>(utc.tm_mday);
    d.Month = static_cast<uint8_t>(utc.tm_mon + 1);
    d.Year = static_cast<uint16_t>(utc.tm_year + 1900);
    return d;
}

void FillEntry(const fs::path& host, const char* pName, sceMcTblGetDir* pOut)
{
    std::memset(pOut, 0, sizeof(*pOut));
    struct stat st = {};
    const bool bStat = lstat(host.c_str(), &st) == 0;
    const bool bDir = bStat && S_ISDIR(st.st_mode);
    if (bStat)
    {
        // The host keeps no portable creation time: both dates are the last change.
        pOut->_Create = _DateOf(st.st_mtime);
        pOut->_Modify = pOut->_Create;
    }
    pOut->FileSizeByte = bDir || !bStat            ? 0u
                         : st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu
                                                   : static_cast<uint32_t>(st.st_size);
    pOut->AttrFile = static_cast<uint16_t>(MC_ATTR_READ | MC_ATTR_WRITE | MC_ATTR_EXEC |
                                           MC_ATTR_EXISTS | (bDir ? MC_ATTR_SUBDIR : MC_ATTR_FILE));
    // Copies at most 31 characters; the last byte stays zero from the memset, so a longer name is
    // cut but still terminated.
    std::strncpy(pOut->EntryName, pName, sizeof(pOut->EntryName) - 1);
}

}  // namespace mchost

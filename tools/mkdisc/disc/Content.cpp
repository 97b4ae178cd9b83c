/*
 * Turns registered generators into the full list of disc files. Registration stores callbacks
 * under canonical paths, and a later one for the same path replaces the earlier. The build first
 * rejects paths that the disc's fixed list lacks, then walks that list in order and fills each
 * file from its whole-file generator, from its archive members, or with default content. Member
 * paths containing '/' become archives nested inside archives.
 */
#include "tools/mkdisc/disc/Content.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/disc/DiscLayout.h"
#include "src/core/file/DirArchive.h"
#include "platform/kernel/Diag.h"

namespace
{

// A pending archive member: its path below the archive, split at '/', and its generator.
struct _tPending
{
    std::vector<std::string> segments;
    // Points into the content's member list, which must not change while the archive is being
    // built.
    const MkDisc_FileFn* pFn;
};

// Tells which files get an archive even when no member is registered for them. The suffix ".DIR;1"
// is 6 characters long, hence the 6 in the comparison.
bool _IsArchive(const std::string& sDiscPath)
{
    const size_t n = sDiscPath.size();
    return (n > 6 && sDiscPath.compare(n - 6, 6, ".DIR;1") == 0) ||
           sDiscPath == "\\STATS\\STATS.BIN;1";
}

// Groups the pending members by their segment at this depth and recurses for groups that go
// deeper. Members "a", "b/x" and "b/y" give two entries: the data of "a", and an archive "b"
// holding "x" and "y". Each pending path must have a segment at depth; the bNested test ensures
// that before recursing.
bool _BuildArchive(const std::vector<_tPending>& pending, size_t depth, const std::string& sName,
                   std::vector<uint8_t>* pOut)
{
    std::vector<MkDisc_tDirMember> members;
    // Distinct names in order of first appearance, which fixes the member order in the archive.
    std::vector<std::string> order;
    for (const _tPending& p : pending)
        if (std::find(order.begin(), order.end(), p.segments[depth]) == order.end())
            order.push_back(p.segments[depth]);
    for (const std::string& sMember : order)
    {
        std::vector<_tPending> group;
        for (const _tPending& p : pending)
            if (p.segments[depth] == sMember)
                group.push_back(p);
        MkDisc_tDirMember m{sMember, {}};
        const std::string sMemberName = sName + "/" + sMember;
        const bool bLeaf = group.size() == 1 && group[0].segments.size() == depth + 1;
        // A group holding both "b" and "b/x" is neither leaf nor nested, because "b" would have to
        // be data and an archive at once; that fails below.
        const bool bNested =
            std::all_of(group.begin(), group.end(),
                        [&](const _tPending& p) { return p.segments.size() > depth + 1; });
        if (bLeaf)
        {
            if (!(*group[0].pFn)(&m.data))
            {
                DIAG_FAIL("generator of %s failed", sMemberName.c_str());
                return false;
            }
        }
        else if (!bNested || !_BuildArchive(group, depth + 1, sMemberName, &m.data))
        {
            if (!bNested)
                DIAG_FAIL("%s is registered both as a member and as a nested archive",
                          sMemberName.c_str());
            return false;
        }
        members.push_back(std::move(m));
    }
    if (!MkDisc_BuildDir(members, pOut))
    {
        DIAG_FAIL("cannot build archive %s", sName.c_str());
        return false;
    }
    return true;
}

// Always returns at least one segment, so depth 0 exists even for an empty path. Empty parts are
// kept: "a//b" gives "a", "" and "b".
std::vector<std::string> _Split(const std::string& s)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;)
    {
        const size_t end = s.find('/', start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

}  // namespace

// Gives one spelling per file, so that paths can be compared as plain strings: "audio/organpa.bin"
// and "\AUDIO\ORGANPA.BIN;1" both become the latter. Any version after ';' is dropped and replaced
// by 1.
std::string MkDisc_CanonicalDiscPath(const std::string& sPath)
{
    std::string out = "\\";
    for (char c : sPath)
    {
        if (c == ';')
            break;
        if (c == '/')
            c = '\\';
        // Since out starts with a backslash, this also absorbs a leading separator in the input.
        if (c == '\\' && out.back() == '\\')
            continue;
        out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out + ";1";
}

void MkDisc_RegisterFile(MkDisc_tContent* pContent, const std::string& sDiscPath, MkDisc_FileFn fn)
{
    const std::string sCanon = MkDisc_CanonicalDiscPath(sDiscPath);
    for (MkDisc_tContent::tFile& f : pContent->files)
        if (f.sDiscPath == sCanon)
        {
            f.fn = std::move(fn);
            return;
        }
    pContent->files.push_back({sCanon, std::move(fn)});
}

// Only the archive path is made canonical. The member path is compared exactly, so names differing
// in case are separate members.
void MkDisc_RegisterMember(MkDisc_tContent* pContent, const std::string& sArchivePath,
                           const std::string& sMemberPath, MkDisc_FileFn fn)
{
    const std::string sCanon = MkDisc_CanonicalDiscPath(sArchivePath);
    for (MkDisc_tContent::tMember& m : pContent->members)
        if (m.sDiscPath == sCanon && m.sMemberPath == sMemberPath)
        {
            m.fn = std::move(fn);
            return;
        }
    pContent->members.push_back({sCanon, sMemberPath, std::move(fn)});
}

// An unknown path fails before pFiles is cleared; a later failure leaves the files built so far in
// it.
bool MkDisc_BuildDiscFiles(const MkDisc_tContent& content, std::vector<MkDisc_tIsoFile>* pFiles)
{
    auto onDisc = [](const std::string& s)
    {
        return std::find(MkDisc_apszDiscFiles.begin(), MkDisc_apszDiscFiles.end(), s) !=
               MkDisc_apszDiscFiles.end();
    };
    for (const MkDisc_tContent::tFile& f : content.files)
        if (!onDisc(f.sDiscPath))
        {
            DIAG_FAIL("%s is not a file of the disc", f.sDiscPath.c_str());
            return false;
        }
    for (const MkDisc_tContent::tMember& m : content.members)
        if (!onDisc(m.sDiscPath))
        {
            DIAG_FAIL("%s is not a file of the disc", m.sDiscPath.c_str());
            return false;
        }

    pFiles->clear();
    for (const char* pszPath : MkDisc_apszDiscFiles)
    {
        const std::string sPath = pszPath;
        MkDisc_tIsoFile file{sPath, {}};
        const MkDisc_tContent::tFile* pWhole = nullptr;
        for (const MkDisc_tContent::tFile& f : content.files)
            if (f.sDiscPath == sPath)
                pWhole = &f;
        std::vector<_tPending> pending;
        for (const MkDisc_tContent::tMember& m : content.members)
            if (m.sDiscPath == sPath)
                pending.push_back({_Split(m.sMemberPath), &m.fn});

        if (pWhole && !pending.empty())
        {
            DIAG_FAIL("%s is registered whole and by members", pszPath);
            return false;
        }
        // Drops the leading backslash and the ";1", 3 characters in all, to give a readable name
        // for archive messages.
        const std::string sShort = sPath.substr(1, sPath.size() - 3);
        if (pWhole)
        {
            if (!pWhole->fn(&file.data))
            {
                DIAG_FAIL("generator of %s failed", pszPath);
                return false;
            }
        }
        else if (!pending.empty() || _IsArchive(sPath))
        {
            // An archive without members still goes through here, so it gets the writer's empty
            // form instead of the zero-filled sector below.
            if (!_BuildArchive(pending, 0, sShort, &file.data))
                return false;
        }
        else if (sPath == "\\SYSTEM.CNF;1")
        {
            // Used only when no generator is registered for this path, as pWhole is tested first.
            const char* pszBoot =
                "BOOT2 = cdrom0:\\GMX7004.ELF;1\r\nVER = 1.00\r\nVMODE = NTSC\r\n";
            file.data.assign(pszBoot, pszBoot + std::strlen(pszBoot));
        }
        else
        {
            // Files that nothing was registered for still appear on the disc, as one sector of
            // zeros.
            file.data.assign(CLRWFILESYS_SECTOR, 0);
        }
        if (file.data.empty())
            file.data.assign(1, 0);  // every file owns at least one sector
        pFiles->push_back(std::move(file));
    }
    return true;
}

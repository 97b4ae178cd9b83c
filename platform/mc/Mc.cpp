/*
 * Emulates memory cards on folders of the host file system, behind a queue that holds one command
 * at a time. The sceMc calls check and store a command, and sceMcSync later carries it out and
 * hands back its result, so a caller must sync to a finish before queuing the next one. Commands
 * work on one shared state: the root folder, a record per port and a table of open files. A file
 * opened for writing goes to a temporary file, which replaces the old one only when the close
 * succeeds. The Mc_ functions at the end act at once, without the queue: they choose the root
 * folder, pull and insert cards, plant faults and set the write step.
 */
#include "platform/mc/Mc.h"

#include "platform/mc/McHost.h"
#include "platform/kernel/Diag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;
using mchost::CardState;
using mchost::Kind;
using mchost::Parts;

namespace
{

constexpr int _kMaxFiles = 8;
constexpr const char* _kTempSuffix = ":tmp";  // ':' never appears in a card name
constexpr int _kFormatSteps = 2;              // no-wait polls a format takes

// What the program knows of one card port between commands. The generation pair detects a new
// card: sceMcGetInfo compares the two numbers and then makes them equal, so each insertion or
// format is reported once.
struct _tPort
{
    // Hides the card without touching its host folder, so a later insertion brings the same
    // contents back.
    bool bPulled = false;
    int iGeneration = 0;       // bumped at each insertion and format
    int iSeenGeneration = -1;  // generation sceMcGetInfo last reported, -1 none
    Parts cwd;
    Mc_eFault fault = MC_FAULT_NONE;
    std::vector<sceMcTblGetDir> listing;  // of the last sceMcGetDir, for continuation
    size_t iListPos = 0;
};

// One open card file. A file open for writing lives in a temporary file beside its final
// name until it is closed; reads of the old contents are not disturbed meanwhile.
struct _tFile
{
    bool bUsed = false;
    bool bLost = false;  // the card was pulled: every operation fails
    int iError = 0;      // first failed write; the close then discards the temporary file
    int port = 0;
    bool bWrite = false;
    FILE* fp = nullptr;
    fs::path host;
    fs::path temp;
    uint32_t u32BaseClusters = 0;   // clusters of the file being replaced (and its entry)
    uint32_t u32EntryClusters = 0;  // clusters the new entry adds to its directory
    uint64_t u64Size = 0;
    uint64_t u64Pos = 0;
};

// The one pending command. The path is copied in when it is queued, but the pointers are the
// caller's own and are used during sceMcSync, so what they point at must stay alive until that
// call reports a finish.
struct _tCmd
{
    Mc_eFunc func = MC_FUNC_NONE;
    int port = 0;
    int fd = -1;
    int mode = 0;
    int maxent = 0;
    int size = 0;
    int iDone = 0;  // bytes written so far / steps taken
    std::string path;
    int* pType = nullptr;
    int* pFree = nullptr;
    int* pFormat = nullptr;
    char* pOldDir = nullptr;
    void* pBuf = nullptr;
    const void* pcBuf = nullptr;
    sceMcTblGetDir* pTable = nullptr;
};

struct _tMc
{
    fs::path root;
    std::array<_tPort, MC_PORT_COUNT> aPorts;
    std::array<_tFile, _kMaxFiles> aFiles;
    _tCmd cmd;
    // Bytes that one no-wait poll writes at most.
    uint32_t u32WriteStep = 128 * 1024;
};

_tMc _mc;

// Only slot 0 exists. Calls that take a port are checked here before they are queued, which is why
// the runners index aPorts with no check of their own. Commands that take a handle use the port
// stored in the open file instead.
bool _ValidPort(int port, int slot)
{
    return port >= 0 && port < MC_PORT_COUNT && slot == 0;
}

// The pulled flag wins over whatever the host folder holds; otherwise the state is read from the
// host again at each call.
CardState _State(int port)
{
    if (_mc.aPorts[port].bPulled)
        return CardState::None;
    return mchost::StateOnHost(_mc.root, port);
}

fs::path _Card(int port)
{
    return mchost::CardFolder(_mc.root, port);
}

// A card whose host folder the owner may not write is write-protected. The mode bits are
// checked as well as access(): a run as root would otherwise write through them.
bool _Writable(const fs::path& dir)
{
    struct stat st = {};
    return stat(dir.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0 &&
           access(dir.c_str(), W_OK) == 0;
}

// Makes a rename in dir survive a power cut: the folder's entry is synced, not only the file.
bool _SyncFolder(const fs::path& dir)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// The name must be longer than the suffix, so ":tmp" alone is not a temporary name while "A:tmp"
// is.
bool _IsTempName(const std::string& name)
{
    const size_t n = std::strlen(_kTempSuffix);
    return name.size() > n && name.compare(name.size() - n, n, _kTempSuffix) == 0;
}

// Removes the temporary files an interrupted write (a crash, a closed window) left behind:
// the card never shows them, and they would keep their folder from being deleted.
void _SweepTempFiles(const fs::path& dir, int depth)
{
    std::error_code ec;
    std::vector<fs::path> temps, dirs;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec))
    {
        const Kind k = mchost::KindOf(it->path());
        if (k == Kind::File && _IsTempName(it->path().filename().string()))
            temps.push_back(it->path());
        else if (k == Kind::Dir && mchost::IsCardName(it->path().filename().string()))
            dirs.push_back(it->path());
    }
    // Removal waits until the walk is over, because deleting entries from a folder that is still
    // being iterated leaves it unspecified what the iterator shows next.
    for (const fs::path& p : temps)
        fs::remove(p, ec);
    if (depth < 32)  // deeper than any path the card accepts
        for (const fs::path& p : dirs)
            _SweepTempFiles(p, depth + 1);
}

// The state check every command but GetInfo and Format starts with.
int _NeedFormatted(int port)
{
    switch (_State(port))
    {
    case CardState::None: return MC_RES_NOCARD;
    case CardState::Unformatted: return MC_RES_NOFORMAT;
    case CardState::Formatted: break;
    }
    return MC_RES_SUCCEED;
}

// The command's path, resolved against the port's current directory on a formatted card;
// 0, or why not.
int _ResolveCmdPath(const _tCmd& c, Parts* pParts)
{
    if (int r = _NeedFormatted(c.port))
        return r;
    return mchost::ResolvePath(_mc.aPorts[c.port].cwd, c.path.c_str(), pParts, nullptr);
}

// Releases a table entry in whatever state it is: the stream may already be closed, and the
// temporary file may already be renamed or gone, which the ignored error code covers. The final
// reset marks the slot as free.
void _DropFile(_tFile& f)
{
    if (f.fp)
        std::fclose(f.fp);
    if (f.bWrite && !f.temp.empty())
    {
        std::error_code ec;
        fs::remove(f.temp, ec);
    }
    f = _tFile{};
}

// Clusters held by files still being written, beyond what their old versions held.
uint32_t _PendingClusters(int port)
{
    uint32_t n = 0;
    for (const _tFile& f : _mc.aFiles)
    {
        if (!f.bUsed || f.bLost || !f.bWrite || f.port != port)
            continue;
        // Only growth counts, as the old version is still on the host and is already in the used
        // total. A file that held 3 clusters and now needs 5 adds 2; one that now needs 2 adds
        // nothing.
        const uint32_t now = mchost::FileClusters(f.u64Size) + f.u32EntryClusters;
        if (now > f.u32BaseClusters)
            n += now - f.u32BaseClusters;
    }
    return n;
}

// Files still being written are charged here as well, so two open files cannot both be promised
// the same clusters. The subtraction stops at 0, since a host folder can hold more than a card's
// capacity.
uint32_t _FreeClusters(int port)
{
    if (_mc.aPorts[port].fault == MC_FAULT_FULL)
        return 0;
    const uint32_t used = mchost::UsedClusters(_Card(port)) + _PendingClusters(port);
    return used >= MC_USER_CLUSTERS ? 0 : MC_USER_CLUSTERS - used;
}

// Clusters a directory grows by when one entry is added to it.
uint32_t _EntryCost(const fs::path& dir)
{
    const uint32_t n = static_cast<uint32_t>(mchost::VisibleNames(dir).size());
    // This is 0 while the directory's last cluster still has room for an entry, and positive only
    // when the new entry starts another cluster.
    return mchost::DirClusters(n + 1) - mchost::DirClusters(n);
}

// Used for opening to read: readers may share a file with each other, but not with a writer.
bool _IsOpenForWrite(const fs::path& host)
{
    for (const _tFile& f : _mc.aFiles)
        if (f.bUsed && f.bWrite && f.host == host)
            return true;
    return false;
}

// Used for opening to write and for deleting, which need the file to themselves. A lost handle
// still counts until it is closed.
bool _IsOpen(const fs::path& host)
{
    for (const _tFile& f : _mc.aFiles)
        if (f.bUsed && f.host == host)
            return true;
    return false;
}

// Copies the whole file into an open stream and leaves that stream rewound. The flush is part of
// the result, because buffered bytes may fail to reach the host only at that point.
bool _CopyFile(const fs::path& from, FILE* to)
{
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    char buf[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof(buf), in)) > 0)
        if (std::fwrite(buf, 1, n, to) != n)
        {
            ok = false;
            break;
        }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return ok && std::fflush(to) == 0 && std::fseek(to, 0, SEEK_SET) == 0;
}

// Fills whichever outputs the caller supplied and tells a new card from a known one. An
// unformatted card gives MC_RES_NOFORMAT only on the first report after an insertion; later calls
// answer MC_RES_SUCCEED, and the caller has to look at *pFormat.
int _DoGetInfo(_tCmd& c)
{
    _tPort& port = _mc.aPorts[c.port];
    const CardState st = _State(c.port);
    if (st == CardState::None)
    {
        // Forgets the last report, so a card whose host folder comes back counts as new even
        // though no insertion raised the generation.
        port.iSeenGeneration = -1;
        if (c.pType)
            *c.pType = MC_TYPE_NONE;
        if (c.pFree)
            *c.pFree = 0;
        if (c.pFormat)
            *c.pFormat = 0;
        return MC_RES_NOCARD;
    }
    const bool bFormatted = st == CardState::Formatted;
    if (c.pType)
        *c.pType = MC_TYPE_PS2;
    if (c.pFree)
        *c.pFree = bFormatted ? static_cast<int>(_FreeClusters(c.port)) : 0;
    if (c.pFormat)
        *c.pFormat = bFormatted ? 1 : 0;
    const bool bNew = port.iSeenGeneration != port.iGeneration;
    port.iSeenGeneration = port.iGeneration;
    if (!bNew)
        return MC_RES_SUCCEED;
    return bFormatted ? MC_RES_NEWCARD : MC_RES_NOFORMAT;
}

// Opens a file and answers its handle. The new entry is built in a local and moved into the table
// only at the end, so a failure on the way leaves the slot free.
int _DoOpen(_tCmd& c)
{
    if (int r = _NeedFormatted(c.port))
        return r;
    const int access = c.mode & 0x3;
    // Neither read nor write asked for, or a flag outside the supported ones, is refused before
    // the path is looked at.
    if (access == 0 || (c.mode & ~(0x3 | MC_CREAT | MC_TRUNC)) != 0)
        return MC_RES_DENIED;
    Parts parts;
    if (int r = mchost::ResolvePath(_mc.aPorts[c.port].cwd, c.path.c_str(), &parts, nullptr))
        return r;
    if (parts.empty())
        return MC_RES_DENIED;
    Parts dirParts(parts.begin(), parts.end() - 1);
    const fs::path dir = mchost::HostPath(_Card(c.port), dirParts);
    if (mchost::KindOf(dir) != Kind::Dir)
        return MC_RES_NOENTRY;
    const fs::path host = dir / parts.back();
    const Kind kind = mchost::KindOf(host);
    if (kind == Kind::Dir || kind == Kind::Invisible)
        return MC_RES_DENIED;
    const bool bWrite = access != MC_RDONLY;
    if (kind == Kind::Missing && !(bWrite && (c.mode & MC_CREAT)))
        return MC_RES_NOENTRY;
    if (bWrite && !_Writable(dir))
        return MC_RES_DENIED;
    if (bWrite ? _IsOpen(host) : _IsOpenForWrite(host))
        return MC_RES_DENIED;

    // The slot is found before any stream is opened, so a full table leaves nothing to clean up.
    // The lowest free index becomes the handle, and 0 is a valid one.
    int fd = -1;
    for (int i = 0; i < _kMaxFiles; ++i)
        if (!_mc.aFiles[i].bUsed)
        {
            fd = i;
            break;
        }
    if (fd < 0)
        return MC_RES_DENIED;

    _tFile f;
    f.bUsed = true;
    f.port = c.port;
    f.bWrite = bWrite;
    f.host = host;
    if (!bWrite)
    {
        f.fp = std::fopen(host.c_str(), "rb");
        if (!f.fp)
            return MC_RES_IO;
        std::error_code ec;
        f.u64Size = fs::file_size(host, ec);
    }
    else
    {
        const bool bNew = kind == Kind::Missing;
        if (bNew)
        {
            // A new file shows only under its temporary name until the close, so the directory
            // growth it will cause is kept with the handle and charged from now on.
            f.u32EntryClusters = _EntryCost(dir);
            if (f.u32EntryClusters > _FreeClusters(c.port))
                return MC_RES_FULL;
        }
        uint64_t oldSize = 0;
        if (!bNew)
        {
            std::error_code ec;
            oldSize = fs::file_size(host, ec);
            if (ec)
                return MC_RES_IO;
        }
        // Recorded even when the file is truncated: the old version stays on the host until the
        // close, so its clusters are not free yet.
        f.u32BaseClusters = mchost::FileClusters(oldSize);
        f.temp = host;
        f.temp += _kTempSuffix;
        f.fp = std::fopen(f.temp.c_str(), "w+b");
        if (!f.fp)
            return MC_RES_IO;
        // Without MC_TRUNC the old contents are copied first, because a write may change only part
        // of the file and the temporary file replaces all of it.
        if (!bNew && !(c.mode & MC_TRUNC))
        {
            if (!_CopyFile(host, f.fp))
            {
                _DropFile(f);
                return MC_RES_IO;
            }
            f.u64Size = oldSize;
        }
    }
    _mc.aFiles[fd] = std::move(f);
    return fd;
}

// Finds the open file for a handle, or null when the handle is out of range or its slot is unused.
// A lost file is still returned, so callers test bLost before they touch its stream.
_tFile* _File(int fd)
{
    if (fd < 0 || fd >= _kMaxFiles || !_mc.aFiles[fd].bUsed)
        return nullptr;
    return &_mc.aFiles[fd];
}

// Ends a handle, and for a written file decides whether the new contents take effect. An earlier
// write error skips the rename, so the old version stays as it was. The handle is free afterwards
// whatever the result.
int _DoClose(_tCmd& c)
{
    _tFile* f = _File(c.fd);
    if (!f)
        return MC_RES_BADHANDLE;
    if (f->bLost)
    {
        _DropFile(*f);
        return MC_RES_NOCARD;
    }
    if (!f->bWrite)
    {
        _DropFile(*f);
        return MC_RES_SUCCEED;
    }
    int r = f->iError;
    // The order matters: fflush moves the stream's buffer to the host, fsync puts it on the disk,
    // and only then may the rename happen. Renaming first could leave the final name on incomplete
    // data after a power cut.
    if (r == 0 && (std::fflush(f->fp) != 0 || fsync(fileno(f->fp)) != 0))
        r = MC_RES_IO;
    std::fclose(f->fp);
    // Cleared so that _DropFile below does not close the stream a second time.
    f->fp = nullptr;
    if (r == 0)
    {
        std::error_code ec;
        fs::rename(f->temp, f->host, ec);
        if (ec || !_SyncFolder(f->host.parent_path()))
            r = MC_RES_IO;
    }
    _DropFile(*f);  // removes the temporary file if it is still there
    return r;
}

// Reads from the handle's own position and answers the byte count, which is short near the end of
// the file and 0 at the end. A file with a failed write refuses reads.
int _DoRead(_tCmd& c)
{
    _tFile* f = _File(c.fd);
    if (!f)
        return MC_RES_BADHANDLE;
    if (f->bLost)
        return MC_RES_NOCARD;
    if (!c.pBuf || c.size < 0 || (f->bWrite && f->iError))
        return MC_RES_DENIED;
    // The seek also separates reading from writing, which C requires on a stream open for both.
    if (std::fseek(f->fp, static_cast<long>(f->u64Pos), SEEK_SET) != 0)
        return MC_RES_IO;
    const size_t n = std::fread(c.pBuf, 1, static_cast<size_t>(c.size), f->fp);
    if (n < static_cast<size_t>(c.size) && std::ferror(f->fp))
        return MC_RES_IO;
    f->u64Pos += n;
    return static_cast<int>(n);
}

// Writes the next part of the pending write: everything (wait) or one step (no-wait).
// Answers MC_EXEC_RUN while bytes remain, else MC_EXEC_FINISH with *pResult set.
int _StepWrite(_tCmd& c, bool bAll, int* pResult)
{
    _tFile* f = _File(c.fd);
    if (!f)
    {
        *pResult = MC_RES_BADHANDLE;
        return MC_EXEC_FINISH;
    }
    if (f->bLost)
    {
        *pResult = MC_RES_NOCARD;
        return MC_EXEC_FINISH;
    }
    if (!f->bWrite || !c.pcBuf || c.size < 0)
    {
        *pResult = MC_RES_DENIED;
        return MC_EXEC_FINISH;
    }
    if (f->iError)
    {
        *pResult = f->iError;
        return MC_EXEC_FINISH;
    }
    _tPort& port = _mc.aPorts[f->port];
    if (c.iDone == 0)
    {
        // Room is checked once for the whole write, before anything is written.
        const uint64_t newSize = std::max<uint64_t>(f->u64Size, f->u64Pos + c.size);
        // Only whole clusters cost room, so a write that fits in the file's last cluster passes
        // even on a full card. _FreeClusters has already charged this file's earlier growth, so
        // only the additional clusters are compared.
        const uint32_t before = mchost::FileClusters(f->u64Size);
        const uint32_t after = mchost::FileClusters(newSize);
        if (after > before && after - before > _FreeClusters(f->port))
        {
            // The error stays with the handle: later writes repeat it, and the close discards the
            // temporary file.
            f->iError = MC_RES_FULL;
            *pResult = MC_RES_FULL;
            return MC_EXEC_FINISH;
        }
    }
    int iEnd = c.size;
    bool bPull = false;
    // The planted fault fires once, on either kind of sync: a 100-byte write stops after 50 bytes.
    // If earlier steps have already passed the middle, nothing more is written and the card is
    // pulled straight away.
    if (port.fault == MC_FAULT_PULL_MID_WRITE)
    {
        port.fault = MC_FAULT_NONE;
        iEnd = c.size / 2;
        bPull = true;
    }
    else if (!bAll)
    {
        // With the default step of 131,072 bytes, a 300,000-byte write ends its polls at 131,072,
        // 262,144 and 300,000; the first two answer MC_EXEC_RUN and the third finishes.
        iEnd = static_cast<int>(std::min<uint64_t>(c.size, c.iDone + uint64_t{_mc.u32WriteStep}));
    }
    if (iEnd > c.iDone)
    {
        const size_t n = static_cast<size_t>(iEnd - c.iDone);
        if (std::fseek(f->fp, static_cast<long>(f->u64Pos), SEEK_SET) != 0 ||
            std::fwrite(static_cast<const char*>(c.pcBuf) + c.iDone, 1, n, f->fp) != n)
        {
            f->iError = MC_RES_IO;
            *pResult = MC_RES_IO;
            return MC_EXEC_FINISH;
        }
        f->u64Pos += n;
        f->u64Size = std::max(f->u64Size, f->u64Pos);
        c.iDone = iEnd;
    }
    if (bPull)
    {
        std::fflush(f->fp);
        // Closes this stream, removes the temporary file and marks the handle lost, so f->fp must
        // not be used after this call. The handle itself stays taken until the caller closes it.
        Mc_RemoveCard(f->port);
        *pResult = MC_RES_NOCARD;
        return MC_EXEC_FINISH;
    }
    if (c.iDone < c.size)
        return MC_EXEC_RUN;
    *pResult = c.size;
    return MC_EXEC_FINISH;
}

// Creates one directory level; the parent must already exist. The root counts as existing, and so
// does a host name that the card cannot show, as it would collide on the host.
int _DoMkdir(_tCmd& c)
{
    Parts parts;
    if (int r = _ResolveCmdPath(c, &parts))
        return r;
    if (parts.empty())
        return MC_RES_EXISTS;
    const fs::path host = mchost::HostPath(_Card(c.port), parts);
    const fs::path dir = host.parent_path();
    if (mchost::KindOf(dir) != Kind::Dir)
        return MC_RES_NOENTRY;
    if (mchost::KindOf(host) != Kind::Missing)
        return MC_RES_EXISTS;
    if (!_Writable(dir))
        return MC_RES_DENIED;
    // The new directory's own cluster ("." and "..") and its entry in the parent.
    if (_EntryCost(dir) + mchost::DirClusters(0) > _FreeClusters(c.port))
        return MC_RES_FULL;
    std::error_code ec;
    fs::create_directory(host, ec);
    return ec ? MC_RES_IO : MC_RES_SUCCEED;
}

// Changes the port's current directory, which later relative paths start from. The target must
// exist, and a failure leaves the old directory in place.
int _DoChdir(_tCmd& c)
{
    Parts parts;
    if (int r = _ResolveCmdPath(c, &parts))
        return r;
    _tPort& port = _mc.aPorts[c.port];
    if (mchost::KindOf(mchost::HostPath(_Card(c.port), parts)) != Kind::Dir)
        return MC_RES_NOENTRY;
    // Built before cwd is replaced. Parts A and B give "/A/B", and the root gives "/". The
    // caller's buffer needs room for MC_PATH_MAX + 1 characters.
    if (c.pOldDir)
    {
        std::string old = "/";
        for (size_t i = 0; i < port.cwd.size(); ++i)
            old += (i ? "/" : "") + port.cwd[i];
        std::snprintf(c.pOldDir, MC_PATH_MAX + 1, "%s", old.c_str());
    }
    port.cwd = std::move(parts);
    return MC_RES_SUCCEED;
}

// Mode 0 takes a fresh snapshot of the matching names; any other mode carries on from where the
// last call stopped. With 5 matches and maxent 2, the calls answer 2, 2, 1 and then 0. Changes to
// the directory after the snapshot do not show in it.
int _DoGetDir(_tCmd& c)
{
    if (int r = _NeedFormatted(c.port))
        return r;
    _tPort& port = _mc.aPorts[c.port];
    if (c.maxent < 0 || (c.maxent > 0 && !c.pTable))
        return MC_RES_DENIED;
    if (c.mode == 0)
    {
        Parts parts;
        std::string pattern;
        if (int r = mchost::ResolvePath(port.cwd, c.path.c_str(), &parts, &pattern))
            return r;
        const fs::path dir = mchost::HostPath(_Card(c.port), parts);
        if (mchost::KindOf(dir) != Kind::Dir)
            return MC_RES_NOENTRY;
        port.listing.clear();
        port.iListPos = 0;
        sceMcTblGetDir e;
        if (mchost::MatchPattern(pattern, "."))
        {
            mchost::FillEntry(dir, ".", &e);
            port.listing.push_back(e);
        }
        if (mchost::MatchPattern(pattern, ".."))
        {
            // The root has no parent on the card, so its ".." describes the root itself and not
            // the host folder above it.
            mchost::FillEntry(parts.empty() ? dir : dir.parent_path(), "..", &e);
            port.listing.push_back(e);
        }
        for (const std::string& name : mchost::VisibleNames(dir))
            if (mchost::MatchPattern(pattern, name))
            {
                mchost::FillEntry(dir / name, name.c_str(), &e);
                port.listing.push_back(e);
            }
    }
    int n = 0;
    while (n < c.maxent && port.iListPos < port.listing.size())
        c.pTable[n++] = port.listing[port.iListPos++];
    return n;
}

int _DoDelete(_tCmd& c)
{
    Parts parts;
    if (int r = _ResolveCmdPath(c, &parts))
        return r;
    if (parts.empty())
        return MC_RES_DENIED;
    const fs::path host = mchost::HostPath(_Card(c.port), parts);
    const Kind kind = mchost::KindOf(host);
    if (kind == Kind::Missing || kind == Kind::Invisible)
        return MC_RES_NOENTRY;
    if (_IsOpen(host) || !_Writable(host.parent_path()))
        return MC_RES_DENIED;
    std::error_code ec;
    if (kind == Kind::Dir)
    {
        // Empty as the card sees it: names the card cannot show do not keep the folder.
        if (!mchost::VisibleNames(host).empty())
            return MC_RES_DENIED;
        // The current directory of the port leaves with it.
        _tPort& port = _mc.aPorts[c.port];
        // True when the current directory is the deleted one or lies below it; the port then falls
        // back to the root instead of pointing at a folder that is gone.
        if (port.cwd.size() >= parts.size() &&
            std::equal(parts.begin(), parts.end(), port.cwd.begin()))
            port.cwd.clear();
        fs::remove_all(host, ec);
        return ec ? MC_RES_IO : MC_RES_SUCCEED;
    }
    fs::remove(host, ec);
    return ec ? MC_RES_IO : MC_RES_SUCCEED;
}

// Empties the card by deleting and remaking its host folder. The planted failure comes before any
// deletion, so it leaves the contents alone.
int _DoFormat(_tCmd& c)
{
    if (_State(c.port) == CardState::None)
        return MC_RES_NOCARD;
    if (_mc.aPorts[c.port].fault == MC_FAULT_FORMAT_FAILS)
    {
        _mc.aPorts[c.port].fault = MC_FAULT_NONE;
        return MC_RES_IO;
    }
    // Open handles lose their files here but keep their slots; each one answers MC_RES_NOCARD
    // until it is closed.
    for (_tFile& f : _mc.aFiles)
        if (f.bUsed && f.port == c.port)
            f.bLost = true;
    const fs::path card = _Card(c.port);
    std::error_code ec;
    fs::remove_all(card, ec);
    if (ec)
        return MC_RES_IO;
    fs::create_directory(card, ec);
    if (ec)
        return MC_RES_IO;
    fs::remove(mchost::UnformattedMark(_mc.root, c.port), ec);
    _tPort& port = _mc.aPorts[c.port];
    port.cwd.clear();
    port.listing.clear();
    // Makes the next sceMcGetInfo report the formatted card as new.
    ++port.iGeneration;
    return MC_RES_SUCCEED;
}

int _DoGetEntSpace(_tCmd& c)
{
    Parts parts;
    if (int r = _ResolveCmdPath(c, &parts))
        return r;
    const fs::path dir = mchost::HostPath(_Card(c.port), parts);
    if (mchost::KindOf(dir) != Kind::Dir)
        return MC_RES_NOENTRY;
    const uint32_t n = static_cast<uint32_t>(mchost::VisibleNames(dir).size());
    // Free entries in the clusters the directory already has; the 2 stands for "." and "..", which
    // take up entries too.
    return static_cast<int>(mchost::DirClusters(n) * MC_ENTRIES_PER_CLUSTER - (n + 2));
}

int _Run(_tCmd& c)
{
    switch (c.func)
    {
    case MC_FUNC_GETINFO: return _DoGetInfo(c);
    case MC_FUNC_OPEN: return _DoOpen(c);
    case MC_FUNC_CLOSE: return _DoClose(c);
    case MC_FUNC_READ: return _DoRead(c);
    case MC_FUNC_MKDIR: return _DoMkdir(c);
    case MC_FUNC_CHDIR: return _DoChdir(c);
    case MC_FUNC_GETDIR: return _DoGetDir(c);
    case MC_FUNC_DELETE: return _DoDelete(c);
    case MC_FUNC_FORMAT: return _DoFormat(c);
    case MC_FUNC_GETENTSPACE: return _DoGetEntSpace(c);
    // sceMcSync sends writes to _StepWrite and returns early when nothing is pending, so neither
    // case gets here.
    case MC_FUNC_WRITE:
    case MC_FUNC_NONE: break;
    }
    assert(!"platform/mc/Mc.cpp: command without a runner");
    return MC_RES_DENIED;
}

// A second command is turned away with MC_RES_BUSY until sceMcSync has finished the first. Success
// here means only that the command was stored; its own result comes from the sync.
int _Queue(const _tCmd& c)
{
    if (_mc.cmd.func != MC_FUNC_NONE)
        return MC_RES_BUSY;
    _mc.cmd = c;
    return MC_RES_SUCCEED;
}

int _QueuePath(Mc_eFunc func, int port, int slot, const char* pName)
{
    if (!_ValidPort(port, slot) || !pName)
        return MC_RES_DENIED;
    _tCmd c;
    c.func = func;
    c.port = port;
    // Keeping one character more than MC_PATH_MAX leaves an overlong name visibly too long, where
    // cutting it at the limit could turn it into a different valid path.
    c.path = std::string(pName, strnlen(pName, MC_PATH_MAX + 1));
    return _Queue(c);
}

void _Why(std::string* pWhy, int line, const char* pWhat, const char* pDir)
{
    if (pWhy)
        *pWhy = std::string(pWhat) + " " + pDir;
    else
        Diag_Printf(__FILE__, line, "%s %s", pWhat, pDir);
}

}  // namespace

// Discards the pending command and all open files, with whatever was written to them but not
// closed. The root folder, pulled cards and planted faults stay. The next sceMcGetInfo reports
// each present card afresh.
int sceMcInit()
{
    for (_tFile& f : _mc.aFiles)
        if (f.bUsed)
            _DropFile(f);
    for (_tPort& p : _mc.aPorts)
    {
        p.iSeenGeneration = -1;
        p.cwd.clear();
        p.listing.clear();
        p.iListPos = 0;
    }
    _mc.cmd = _tCmd{};
    return MC_RES_SUCCEED;
}

int sceMcGetInfo(int port, int slot, int* pType, int* pFree, int* pFormat)
{
    if (!_ValidPort(port, slot))
        return MC_RES_DENIED;
    _tCmd c;
    c.func = MC_FUNC_GETINFO;
    c.port = port;
    c.pType = pType;
    c.pFree = pFree;
    c.pFormat = pFormat;
    return _Queue(c);
}

int sceMcOpen(int port, int slot, const char* pName, int mode)
{
    const int r = _QueuePath(MC_FUNC_OPEN, port, slot, pName);
    // The mode is added only after queuing has succeeded; on MC_RES_BUSY the stored command
    // belongs to an earlier call and must not change.
    if (r == MC_RES_SUCCEED)
        _mc.cmd.mode = mode;
    return r;
}

// The handle is not checked here; a bad one shows up as MC_RES_BADHANDLE from sceMcSync.
int sceMcClose(int fd)
{
    _tCmd c;
    c.func = MC_FUNC_CLOSE;
    c.fd = fd;
    return _Queue(c);
}

int sceMcRead(int fd, void* pBuf, int size)
{
    _tCmd c;
    c.func = MC_FUNC_READ;
    c.fd = fd;
    c.pBuf = pBuf;
    c.size = size;
    return _Queue(c);
}

// The buffer is not copied. Each step reads its part straight from it, so it must keep its
// contents until sceMcSync reports a finish.
int sceMcWrite(int fd, const void* pBuf, int size)
{
    _tCmd c;
    c.func = MC_FUNC_WRITE;
    c.fd = fd;
    c.pcBuf = pBuf;
    c.size = size;
    return _Queue(c);
}

int sceMcMkdir(int port, int slot, const char* pName)
{
    return _QueuePath(MC_FUNC_MKDIR, port, slot, pName);
}

int sceMcChdir(int port, int slot, const char* pNewDir, char* pOldDir)
{
    const int r = _QueuePath(MC_FUNC_CHDIR, port, slot, pNewDir);
    if (r == MC_RES_SUCCEED)
        _mc.cmd.pOldDir = pOldDir;
    return r;
}

int sceMcGetDir(int port, int slot, const char* pName, unsigned mode, int maxent,
                sceMcTblGetDir* pTable)
{
    const int r = _QueuePath(MC_FUNC_GETDIR, port, slot, pName ? pName : "");
    if (r == MC_RES_SUCCEED)
    {
        _mc.cmd.mode = mode ? 1 : 0;
        _mc.cmd.maxent = maxent;
        _mc.cmd.pTable = pTable;
    }
    return r;
}

int sceMcDelete(int port, int slot, const char* pName)
{
    return _QueuePath(MC_FUNC_DELETE, port, slot, pName);
}

int sceMcFormat(int port, int slot)
{
    if (!_ValidPort(port, slot))
        return MC_RES_DENIED;
    _tCmd c;
    c.func = MC_FUNC_FORMAT;
    c.port = port;
    return _Queue(c);
}

int sceMcGetEntSpace(int port, int slot, const char* pPath)
{
    return _QueuePath(MC_FUNC_GETENTSPACE, port, slot, pPath);
}

// Runs the pending command. A wait finishes it in this call; a no-wait poll may answer MC_EXEC_RUN
// for a write or a format and must then be repeated. *pCmd is set in both cases, *pResult only at
// a finish, and neither when the queue is idle.
int sceMcSync(int mode, int* pCmd, int* pResult)
{
    _tCmd& c = _mc.cmd;
    if (c.func == MC_FUNC_NONE)
        return MC_EXEC_IDLE;
    int result = 0;
    int exec = MC_EXEC_FINISH;
    const bool bWait = mode == MC_SYNC_WAIT;
    if (c.func == MC_FUNC_WRITE)
    {
        exec = _StepWrite(c, bWait, &result);
    }
    else if (c.func == MC_FUNC_FORMAT && !bWait && ++c.iDone < _kFormatSteps)
    {
        exec = MC_EXEC_RUN;
    }
    else
    {
        result = _Run(c);
    }
    if (pCmd)
        *pCmd = c.func;
    if (exec == MC_EXEC_RUN)
        return MC_EXEC_RUN;
    if (pResult)
        *pResult = result;
    // c refers to the stored command itself, so this empties the queue and must come after *pCmd
    // has been filled.
    c = _tCmd{};
    return MC_EXEC_FINISH;
}

// Switches to another root folder. The old state is dropped first, so after any failure no root is
// set. A root that does not exist is created with a card folder for port 0; an existing one is
// taken as it is. A null or empty name answers false without a reason.
bool Mc_SetRootFolder(const char* pDir, std::string* pWhy)
{
    sceMcInit();
    _mc.root.clear();
    for (_tPort& p : _mc.aPorts)
        p = _tPort{};
    if (!pDir || !*pDir)
        return false;
    const fs::path root(pDir);
    std::error_code ec;
    if (!fs::exists(root, ec))
    {
        fs::create_directories(mchost::CardFolder(root, 0), ec);
        if (ec)
        {
            _Why(pWhy, __LINE__, "cannot make the memory-card folder", pDir);
            return false;
        }
    }
    else if (!fs::is_directory(root, ec))
    {
        _Why(pWhy, __LINE__, "the memory-card folder is not a folder:", pDir);
        return false;
    }
    // Set before the sweep, because _Card builds its paths from it.
    _mc.root = root;
    for (int port = 0; port < MC_PORT_COUNT; ++port)
        if (mchost::StateOnHost(root, port) == CardState::Formatted)
            _SweepTempFiles(_Card(port), 0);
    return true;
}

// Acts like pulling the card out: unfinished files are discarded while finished ones stay on the
// host. A command still pending is not cancelled, but finds the card gone when it runs.
void Mc_RemoveCard(int port)
{
    if (port < 0 || port >= MC_PORT_COUNT)
        return;
    _tPort& p = _mc.aPorts[port];
    p.bPulled = true;
    p.cwd.clear();
    p.listing.clear();
    for (_tFile& f : _mc.aFiles)
        if (f.bUsed && f.port == port && !f.bLost)
        {
            if (f.fp)
                std::fclose(f.fp);
            f.fp = nullptr;
            if (f.bWrite)
            {
                std::error_code ec;
                fs::remove(f.temp, ec);
            }
            f.bLost = true;
        }
}

// Puts the card back with the root as its current directory. Handles lost by the removal stay lost
// and still have to be closed.
void Mc_InsertCard(int port)
{
    if (port < 0 || port >= MC_PORT_COUNT)
        return;
    _tPort& p = _mc.aPorts[port];
    p.bPulled = false;
    p.cwd.clear();
    ++p.iGeneration;
    if (_State(port) == CardState::Formatted)
        _SweepTempFiles(_Card(port), 0);
}

// A port holds one fault at a time, and a new one replaces it. MC_FAULT_FULL lasts until it is
// replaced, while the pull and format faults clear themselves when they fire.
void Mc_InjectFault(int port, Mc_eFault fault)
{
    if (port >= 0 && port < MC_PORT_COUNT)
        _mc.aPorts[port].fault = fault;
}

void Mc_SetWriteStepBytes(uint32_t u32Bytes)
{
    // A step of 0 would keep a no-wait write at MC_EXEC_RUN for ever, so it is raised to 1.
    _mc.u32WriteStep = u32Bytes ? u32Bytes : 1;
}

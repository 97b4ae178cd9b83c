#pragma once
// Memory cards as host folders: the card library the game calls, answered on the PC.
//
// A root folder (given by --card DIR) holds one folder per port: "mc0", "mc1". A port whose
// folder exists holds a formatted card; a file "mcN.unformatted" (and no folder) stands for an
// unformatted card; neither means no card. Card entries are the folder's files and folders;
// host entries whose names fall outside the card's character set are invisible to the card.
//
// Every library call only queues its command (answering 0, or a negative code when refused);
// the command runs on a later sceMcSync. Only one command is pending at a time, as on the
// console. Main thread only.

#include <cstdint>
#include <string>

constexpr int MC_PORT_COUNT = 2;

// Card geometry: an 8 MiB card in 1 KiB clusters, of which a freshly formatted card offers
// 8,000 to files and directories (the rest holds the card's own file system).
constexpr uint32_t MC_CARD_BYTES = 8u * 1024u * 1024u;
constexpr uint32_t MC_CLUSTER_SIZE = 1024;
constexpr uint32_t MC_USER_CLUSTERS = 8000;
constexpr uint32_t MC_ENTRIES_PER_CLUSTER = 2;  // 512-byte directory entries

constexpr int MC_NAME_MAX = 31;   // characters of one entry name (32 with its terminator)
constexpr int MC_PATH_MAX = 255;  // characters of a path handed to the library

constexpr int MC_TYPE_NONE = 0;
constexpr int MC_TYPE_PS2 = 2;

// sceMcOpen modes.
constexpr int MC_RDONLY = 0x0001;
constexpr int MC_WRONLY = 0x0002;
constexpr int MC_RDWR = 0x0003;
constexpr int MC_CREAT = 0x0200;
constexpr int MC_TRUNC = 0x0400;

// sceMcSync modes and answers.
constexpr int MC_SYNC_WAIT = 0;
constexpr int MC_SYNC_NOWAIT = 1;
constexpr int MC_EXEC_IDLE = -1;   // no command pending
constexpr int MC_EXEC_RUN = 0;     // still running (no-wait poll only)
constexpr int MC_EXEC_FINISH = 1;  // completed; *pResult holds its result

// Command ids reported by sceMcSync.
enum Mc_eFunc : int
{
    MC_FUNC_NONE = 0,
    MC_FUNC_GETINFO,
    MC_FUNC_OPEN,
    MC_FUNC_CLOSE,
    MC_FUNC_READ,
    MC_FUNC_WRITE,
    MC_FUNC_MKDIR,
    MC_FUNC_CHDIR,
    MC_FUNC_GETDIR,
    MC_FUNC_DELETE,
    MC_FUNC_FORMAT,
    MC_FUNC_GETENTSPACE,
};

// Results. sceMcGetInfo answers 0 for the card seen at the previous call, -1 for a newly
// inserted formatted card, -2 for a newly inserted unformatted one, MC_RES_NOCARD without one.
constexpr int MC_RES_SUCCEED = 0;
constexpr int MC_RES_NEWCARD = -1;
constexpr int MC_RES_NOFORMAT = -2;
constexpr int MC_RES_FULL = -3;     // not enough free clusters
constexpr int MC_RES_NOENTRY = -4;  // no such file or directory
constexpr int MC_RES_DENIED = -5;   // wrong kind, directory not empty, file open, bad mode
constexpr int MC_RES_BADNAME = -7;  // a name outside the card's character set or too long
constexpr int MC_RES_EXISTS = -8;   // mkdir of an existing entry
constexpr int MC_RES_NOCARD = -10;
constexpr int MC_RES_BUSY = -11;  // another command is pending: the call was refused
constexpr int MC_RES_BADHANDLE = -12;
constexpr int MC_RES_IO = -13;  // the host refused the operation

// Entry attributes.
constexpr uint16_t MC_ATTR_READ = 0x0001;
constexpr uint16_t MC_ATTR_WRITE = 0x0002;
constexpr uint16_t MC_ATTR_EXEC = 0x0004;
constexpr uint16_t MC_ATTR_FILE = 0x0010;
constexpr uint16_t MC_ATTR_SUBDIR = 0x0020;
constexpr uint16_t MC_ATTR_EXISTS = 0x8000;

// A date-time in the card's clock (our stand-in keeps UTC): binary, not BCD.
struct sceMcStDateTime
{
    uint8_t Resv2;
    uint8_t Sec;
    uint8_t Min;
    uint8_t Hour;
    uint8_t Day;
    uint8_t Month;  // 1..12
    uint16_t Year;  // full year, e.g. 2003
};
static_assert(sizeof(sceMcStDateTime) == 8);

// One directory entry as sceMcGetDir reports it (64 bytes). Directories report size 0.
struct sceMcTblGetDir
{
    sceMcStDateTime _Create;
    sceMcStDateTime _Modify;
    uint32_t FileSizeByte;
    uint16_t AttrFile;
    uint16_t Reserve1;
    uint32_t Reserve2;
    uint32_t PdaAplNo;
    char EntryName[32];  // zero-terminated
};
static_assert(sizeof(sceMcTblGetDir) == 64);

// --- The card library --------------------------------------------------------------------
// Every call answers 0 when its command is queued, else a negative code and nothing queued.
// Pointers given to a call must stay valid until its command completes.

int sceMcInit();
// Fills type (MC_TYPE_*), free clusters and format (1 formatted, 0 not) at completion.
int sceMcGetInfo(int port, int slot, int* pType, int* pFree, int* pFormat);
// Result: a handle >= 0. Writes go to a temporary file renamed into place at close.
int sceMcOpen(int port, int slot, const char* pName, int mode);
int sceMcClose(int fd);
// Result: the bytes read or written.
int sceMcRead(int fd, void* pBuf, int size);
int sceMcWrite(int fd, const void* pBuf, int size);
int sceMcMkdir(int port, int slot, const char* pName);
// pOldDir (MC_PATH_MAX + 1 bytes, may be null) receives the previous current directory.
int sceMcChdir(int port, int slot, const char* pNewDir, char* pOldDir);
// pName: a path whose last part may hold the wildcards '*' and '?'. mode 0 starts a listing,
// any other mode continues the previous one. Result: entries written (at most maxent).
int sceMcGetDir(int port, int slot, const char* pName, unsigned mode, int maxent,
                sceMcTblGetDir* pTable);
// Deletes a file or an empty directory.
int sceMcDelete(int port, int slot, const char* pName);
int sceMcFormat(int port, int slot);
// Result: free entries left in the directory's clusters.
int sceMcGetEntSpace(int port, int slot, const char* pPath);
// Completes the pending command: MC_SYNC_WAIT runs it to its end; MC_SYNC_NOWAIT advances it
// one step (long writes and formats take several). Answers MC_EXEC_*.
int sceMcSync(int mode, int* pCmd, int* pResult);

// --- Host side: set-up, scripting and faults ----------------------------------------------

// Sets the root folder of the cards; creates it with a formatted card in port 0 when it does
// not exist. Resets the library (pending command, open files, cards seen) and removes the
// temporary files an interrupted write left in the cards. Answers false when the folder cannot
// be made; the reason (one line, no newline) goes to *pWhy when given, else to the console.
[[nodiscard]] bool Mc_SetRootFolder(const char* pDir, std::string* pWhy = nullptr);
// Pulls the card out of the port: the host folder stays, the card reads as absent, open files
// are lost (their temporary files removed) and a running command fails with MC_RES_NOCARD.
void Mc_RemoveCard(int port);
// Pushes back whatever the port's host folder holds; the next sceMcGetInfo sees a new card.
void Mc_InsertCard(int port);

enum Mc_eFault : int
{
    MC_FAULT_NONE = 0,
    MC_FAULT_PULL_MID_WRITE,  // the next write stops half way and the card is pulled
    MC_FAULT_FULL,            // the card reports no free cluster until the fault is cleared
    MC_FAULT_FORMAT_FAILS,    // the next format fails and leaves the card as it was
};
void Mc_InjectFault(int port, Mc_eFault fault);
// Byte count a no-wait sync advances a write by (default 128 KiB).
void Mc_SetWriteStepBytes(uint32_t u32Bytes);

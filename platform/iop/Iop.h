#pragma once
// The I/O-processor link as the game sees it. The modules the console loaded onto its I/O
// processor are in-process stand-ins here: rebooting and loading succeed at once, and the link
// only records what was asked, in order, so start-up can be checked.

#include <cstdint>
#include <string>
#include <vector>

// Remote calls and the I/O-processor heap; nothing to set up in-process.
void sceSifInitRpc(unsigned int uiMode);
int sceSifInitIopHeap();

// Reboots the I/O processor with a replacement module image; answers non-zero when accepted.
int sceSifRebootIop(const char* pImage);
// Answers non-zero once the rebooted processor is synchronised.
int sceSifSyncIop();

// Resets the module loader's file state; answers 0.
int sceSifLoadFileReset();
// Loads a module from the disc; records its name and answers a module id >= 0.
int sceSifLoadModule(const char* pModule, int iArgLength, const char* pArgs);

// Resets the file-I/O client; answers 0.
int sceFsReset();

// What the link was asked to do since the last Iop_Reset, for tests and diagnostics.
struct Iop_tState
{
    int iInitRpcCount;
    int iInitHeapCount;
    int iRebootCount;
    int iSyncCount;
    int iLoadFileResetCount;
    int iFsResetCount;
    std::string sRebootImage;            // the last image rebooted with
    std::vector<std::string> asModules;  // modules loaded, in order
};

const Iop_tState& Iop_GetState();
void Iop_Reset();

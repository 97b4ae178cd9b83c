#pragma once
// The sound module bound as the program binds it at start-up, for tests and benchmarks that
// start the program without its main: streamed archives (the portraits) load through it. The
// disc loader forgets the file ids an earlier start registered with the module it resets.

#include "platform/sound/Sound.h"
#include "src/audio/AudioSys.h"
#include "src/core/file/CdFileSys.h"

// Call after Kernel_Reset (the module's mix clock starts at the kernel's count). False when
// the module did not bind (the client has said why in one line).
inline bool TestStart_BindSoundModule()
{
    Sound_Install();
    FileSys_ResetAsync();
    return AudioSys_InitHardware() == 1;
}

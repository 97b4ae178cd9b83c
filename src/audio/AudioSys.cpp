#include "src/audio/AudioSys.h"

int AudioSys_InitHardware()
{
    // The sound modules are in-process; the real client loads them through SkyLoadSifModule.
    return 1;
}

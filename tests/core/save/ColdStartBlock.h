#pragma once
// The persistent block in a static buffer and the title's cold start over it: where every
// save-screen, options-file and front-end test begins.

#include <gtest/gtest.h>

#include "src/core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "tests/SoundModuleStart.h"

namespace testcard
{

inline unsigned char* Block()
{
    alignas(64) static unsigned char s_aBlock[SaveGame_kStickyRamSize];
    return s_aBlock;
}

inline void* BlockAlloc(const char*, uint32_t u32Size, uint32_t)
{
    return u32Size > SaveGame_kStickyRamSize ? nullptr : Block();
}

// The file layer and resources started, the block given to the save layer and the cold start
// run to its end.
inline void ColdStartOnBlock()
{
    ASSERT_TRUE(TestStart_BindSoundModule());
    ClRwFileSys::init();
    Mn_GetResources()->initialize();
    SaveGame_SetBlockAllocator(BlockAlloc);
    Title_ResetColdStart();
    // A new run: nothing played yet. (Without an active heap the audio start is retried for
    // its whole limit before the run goes on silent.)
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
    for (int i = 0; i < 2 * Title_kRetryFrames && Title_InitTitleColdStartInits() == 0; ++i)
    {
    }
}

}  // namespace testcard

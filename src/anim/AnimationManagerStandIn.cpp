/*
 * Counts users of on-demand animations and opens of their archive without reading a file or
 * holding animation data. A load counts only while at least one open is outstanding; unloads,
 * queries and the reset ignore the archive's state.
 */
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimationManager.h"

namespace
{
int _iDirFileOpens = 0;
std::array<uint16_t, Motion_kAnims> _auUsers{};

bool _Valid(int eAnim)
{
    return eAnim >= 0 && eAnim < Motion_kAnims;
}
}  // namespace

void AnimationManager_OpenDirFile()
{
    ++_iDirFileOpens;
}

void AnimationManager_CloseDirFile()
{
    if (_iDirFileOpens <= 0)
    {
        DIAG("animation archive closed more often than opened");
        return;
    }
    --_iDirFileOpens;
}

void AnimationManager_LoadAnim(Motion_eAnim a_eAnim)
{
    if (!_Valid(a_eAnim))
    {
        DIAG("animation %d outside the lists: not loaded", static_cast<int>(a_eAnim));
        return;
    }
    if (_iDirFileOpens <= 0)
    {
        DIAG("animation %d loaded with the archive closed: not loaded", static_cast<int>(a_eAnim));
        return;
    }
    ++_auUsers[static_cast<size_t>(a_eAnim)];
}

void AnimationManager_UnLoadAnim(Motion_eAnim a_eAnim)
{
    // The range test comes first, so an id outside the array never indexes it. A count of 0 is
    // refused here, since decrementing it would wrap the 16-bit value to 65535.
    if (!_Valid(a_eAnim) || _auUsers[static_cast<size_t>(a_eAnim)] == 0)
    {
        DIAG("animation %d unloaded without users", static_cast<int>(a_eAnim));
        return;
    }
    --_auUsers[static_cast<size_t>(a_eAnim)];
}

namespace
{
unsigned int _uInGameBytes = 0;
}  // namespace

void AnimTitle_InGameInit(unsigned int uHeapSize, unsigned int uDynamicHeapSize)
{
    // No memory is taken, only the sum kept: 1,572,864 and 281,600 give 1,854,464.
    _uInGameBytes = uHeapSize + uDynamicHeapSize;
}

void AnimTitle_InGameDestroy()
{
    _uInGameBytes = 0;
}

unsigned int AnimTitle_InGameBytes()
{
    return _uInGameBytes;
}

void AnimationTitle_ResetAnimDataLists()
{
    // The open count is left as it is.
    _auUsers.fill(0);
}

int AnimationManager_GetUseCount(Motion_eAnim a_eAnim)
{
    return _Valid(a_eAnim) ? _auUsers[static_cast<size_t>(a_eAnim)] : 0;
}

int AnimationManager_IsDirFileOpen()
{
    return _iDirFileOpens > 0 ? 1 : 0;
}

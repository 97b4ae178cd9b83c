#include "src/render/PS2AtomicPipe.h"

#include "src/texture/MipmapTex0.h"

namespace
{
// Counts atomics enabled; reset by tests.
int _iEnabledAtomics = 0;
}  // namespace

int PS2AtomicPipe_Open()
{
    // Compressed textures drawn by the pipeline need the decode work buffer and templates.
    return PS2TexDecomp_Init();
}

RpAtomic* PS2AtomicPipe_Enable(RpAtomic* pAtomic)
{
    if (pAtomic != nullptr)
    {
        ++_iEnabledAtomics;
    }
    return pAtomic;
}

int PS2AtomicPipe_EnabledAtomics()
{
    return _iEnabledAtomics;
}

void PS2AtomicPipe_ResetEnabledAtomics()
{
    _iEnabledAtomics = 0;
}

namespace
{
int _iDecompressionMode = 1;
}

void PS2AtomicPipe_BeginUpdate() {}

void PS2AtomicPipe_EndUpdate() {}

int PS2AtomicPipe_GetTextureDecompressionMode()
{
    return _iDecompressionMode;
}

void PS2AtomicPipe_SetTextureDecompressionMode(int iMode)
{
    _iDecompressionMode = iMode;
}

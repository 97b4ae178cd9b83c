#pragma once
// The program's own atomic pipeline (stand-in: it only prepares compressed-texture decoding and
// records the atomics put on it).

struct RpAtomic;

// Creates the atomic pipeline and its material pipelines; called once during rendering-kit
// initialise; its result is not used.
int PS2AtomicPipe_Open();

// Puts the atomic on the program's atomic pipeline; answers it (null for a null atomic).
RpAtomic* PS2AtomicPipe_Enable(RpAtomic* pAtomic);

// Atomics put on the pipeline since the last reset (tests).
int PS2AtomicPipe_EnabledAtomics();
void PS2AtomicPipe_ResetEnabledAtomics();

// Around the stadium clump's drawing (nothing yet).
void PS2AtomicPipe_BeginUpdate();
void PS2AtomicPipe_EndUpdate();
// The texture-decompression mode of the pipeline's materials (kept, not used yet).
int PS2AtomicPipe_GetTextureDecompressionMode();
void PS2AtomicPipe_SetTextureDecompressionMode(int iMode);

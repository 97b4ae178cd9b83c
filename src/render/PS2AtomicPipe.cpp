#include "src/render/PS2AtomicPipe.h"

#include "src/texture/MipmapTex0.h"

int PS2AtomicPipe_Open()
{
    // Compressed textures drawn by the pipeline need the decode work buffer and templates.
    return PS2TexDecomp_Init();
}

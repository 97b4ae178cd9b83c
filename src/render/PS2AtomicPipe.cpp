#include "src/render/PS2AtomicPipe.h"

int PS2AtomicPipe_Open()
{
    return 1;
}

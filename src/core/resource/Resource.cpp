#include "src/core/resource/Resource.h"

int ClResource::initialize()
{
    m_bInitialized = true;
    return 1;
}

void ClResource::freeSystem(bool)
{
    m_bInitialized = false;
}

void ClResource::freeGame()
{
}

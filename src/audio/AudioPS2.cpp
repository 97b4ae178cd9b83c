/*
 * Holds the running counters; reading the address reserves nothing, so a caller must also advance
 * it.
 */
#include "src/audio/AudioPS2.h"

uint32_t ClVagFileManager::m_iCurrentSPUAddr = AUDIOPS2_FIRST_SPU_ADDR;
int ClVagFileManager::iVagFile = 0;

unsigned AudioPS2_GetSPUAddr()
{
    return ClVagFileManager::m_iCurrentSPUAddr;
}

void AudioPS2_IncrementSPUAddr(int a_iAddition)
{
    ClVagFileManager::m_iCurrentSPUAddr += uint32_t(a_iAddition);
}

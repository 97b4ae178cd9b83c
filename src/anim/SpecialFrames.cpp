/*
 * Turns an animation's special-frame id into its index by a linear search of a table whose order
 * must match the SpecialFrames enum.
 */
#include "src/anim/SpecialFrames.h"

const uint32_t SpecialFrames_au32SpecialFramesHashes[SpecialFrames_MAX_SPECIAL_FRAMES + 1] = {
    0x031D4765, 0x031FDE80, 0x069A2385, 0x0A0FA9B0, 0x0A0FA9B1, 0x0A0FA9B2, 0x0A0FA9B3, 0x0A0FA9B4,
    0x0A0FA9B5, 0x0A0FA9B6, 0x0A0FA9B7, 0x0A0FA9B8, 0x0A0FA9B9, 0x0A0FA9C0, 0x0A0FA9C1, 0x0A0FA9C2,
    0x0A0FA9C3, 0x0A0FA9C4, 0x0A0FA9C5, 0x00FACA91, 0x00FACA94, 0x00FACA95, 0x00FACA97, 0x00FACA98,
    0x056CD3D2, 0x06DC0592, 0x0F291CDE, 0x0B579365, 0x01CCF0B8, 0x080E7032, 0x0F0A951C, 0x013F8347,
    0x019309C0, 0x057AB3D7, 0x086DD1CC, 0x00000000,
};

int SpecialFrames_GetEnumValueFromId(uint32_t u32Id)
{
    // The bound of 35 leaves out the closing 0, so id 0 answers -1, while 0x0A0FA9B0 answers 3.
    for (int i = 0; i < SpecialFrames_MAX_SPECIAL_FRAMES; ++i)
    {
        if (SpecialFrames_au32SpecialFramesHashes[i] == u32Id)
        {
            return i;
        }
    }
    return -1;
}

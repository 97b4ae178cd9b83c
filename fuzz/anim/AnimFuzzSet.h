/*
 * Builds three short animations from fixed formulas, with no random input, so a repeated call
 * gives the same set. The decoder target encodes it to get its histogram and codebooks, and the
 * seed writer encodes it to get its blocks. Changing a number here therefore changes both sides,
 * and seeds written earlier may no longer suit the tables.
 */
#pragma once
// The small set of animations that seeds the decoder's fuzz target and gives it its timing
// tables and codebooks: both sides encode the same set, so the seeds decode as they are.

#include <cmath>
#include <vector>

#include "tools/mkdisc/anim/AnimEncode.h"

inline std::vector<MkAnim_tAnimation> AnimFuzz_Set()
{
    std::vector<MkAnim_tAnimation> set;
    for (int i = 0; i < 3; ++i)
    {
        MkAnim_tAnimation anim;
        anim.u32Id = 500 + i;
        anim.u32Flags = i == 1 ? 0x2u : 0u;
        // Gives 12, 26 and 40 frames; at 60 frames a second the first lasts 11 / 60 s, as 12
        // frames span 11 intervals.
        anim.u16Frames = static_cast<uint16_t>(12 + 14 * i);
        anim.fLength = (anim.u16Frames - 1) / 60.0f;
        const float fLast = anim.u16Frames - 1.0f;
        for (uint32_t j = 0; j < 8; ++j)
        {
            MkAnim_tBone bone;
            bone.u32Joint = j;
            // The step between keys varies from 1 to 3 with bone and animation, which mixes dense
            // and sparse timings.
            for (int f = 0; f < anim.u16Frames; f += 1 + (j + i) % 3)
            {
                const float a = 0.4f * j + std::sin(0.3f * f + i);
                bone.au16RotFrames.push_back(static_cast<uint16_t>(f));
                // Unit length holds for any angle, since 0.6² + 0.8² = 1.
                bone.aRot.push_back(
                    {0.6f * std::sin(a / 2), 0.0f, 0.8f * std::sin(a / 2), std::cos(a / 2)});
            }
            // A step can miss the last frame: with 12 frames and step 2 the keys stop at 10, so an
            // identity key is added at 11.
            if (bone.au16RotFrames.back() != anim.u16Frames - 1)
            {
                bone.au16RotFrames.push_back(static_cast<uint16_t>(anim.u16Frames - 1));
                bone.aRot.push_back({0.0f, 0.0f, 0.0f, 1.0f});
            }
            if (j < 2)
            {
                bone.au16PosFrames = bone.au16RotFrames;
                for (uint16_t f : bone.au16PosFrames)
                {
                    bone.aPos.push_back({10.0f * f / fLast, 3.6f * j, 0.1f * std::sin(0.5f * f)});
                }
            }
            anim.bones.push_back(bone);
        }
        MkAnim_tSpecialFrame flag;
        flag.u32Id = 0x51E00000u + i;
        // These frames must stay below the shortest length, 12.
        flag.au16Frames = {0, 5, 9};
        flag.abOn = {0, 1, 0};
        anim.specials.push_back(flag);
        set.push_back(anim);
    }
    return set;
}

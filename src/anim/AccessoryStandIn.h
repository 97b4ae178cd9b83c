#pragma once
// Uniform accessories: the least the resource manager calls of them (stand-in until accessories
// are built). The attach step only records the clumps it was given.

struct RpClump;

class ClAccessory final
{
public:
    // Runs the accessory attach step over every atomic of the clump; no result. Called for every
    // model clump the loader reads.
    static void attachToClump(RpClump* pClump);

    // Clumps given to attachToClump since the last reset (tests).
    static int attachedClumps();
    static void resetAttachedClumps();
};

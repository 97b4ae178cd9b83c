#pragma once
// Uniform accessories: the least the resource manager calls of them (stand-in until accessories
// are built). The attach step only records the clumps it was given.

struct Player_tPlayer;
struct RpClump;
struct Ump_tUmp;

class ClAccessory final
{
public:
    // Runs the accessory attach step over every atomic of the clump; no result. Called for every
    // model clump the loader reads.
    static void attachToClump(RpClump* pClump);

    // Refreshes the player's uniform accessories (batting glove, helmet) on his body; the body
    // carries none yet, so only the call is counted.
    static void fillPlayerData(Player_tPlayer* pplayer);
    // The uniform materials of a side for the game (club, Game_eUniformType); nothing to set
    // up until uniforms are built.
    static void initTeamMaterials(int iTeam, int eUniformType);
    // Dress an umpire, and a bench participant as the roster player he shows; nothing to put on
    // until uniforms are built.
    static void fillUmpData(Ump_tUmp* pump);
    static void assignBench(Player_tPlayer* pbench, const Player_tPlayer* pplayer);
    static int filledPlayers();

    // Clumps given to attachToClump since the last reset (tests).
    static int attachedClumps();
    static void resetAttachedClumps();
};

#pragma once
// Uniform accessories: the least the resource manager and the bodies call of them (stand-in
// until accessories are built). The attach step only records the clumps it was given; a body's
// uniform is a side and, at most, one skin texture, and has no textures of its own for a batch.

#include <cstdint>

struct Player_tPlayer;
struct RpClump;
struct RwTexture;
struct Ump_tUmp;

class ClAccessory final
{
public:
    // The side whose uniform it is (0 or 1), 0xFF for none.
    uint8_t mTeam = 0xFF;
    // The body's skin texture, null for none.
    RwTexture* mpSkinTexture = nullptr;

    // No side, no skin texture.
    void init();
    // Makes this the uniform the skin renderer draws with; nothing to switch yet.
    void setCurrent() const;
    // Adds the textures of the uniform to the texture batch in progress: 1 when they fit. The
    // stand-in has none, so the body falls back to its model's textures.
    int addTexturesToBatchUpload(int bSmallMips) const;
    // The side's team textures (none yet: 1) and the body's skin texture (1 when it fits or
    // there is none).
    int addTeamTexturesToBatchUpload() const;
    int addSkinTextureToBatchUpload(int bSmallMips) const;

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

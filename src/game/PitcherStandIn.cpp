#include "src/game/Pitcher.h"

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"

const Vector3_tVector Pitcher_vectorMound = {42.78f, 42.78f, 1.33f};

void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats)
{
    // The style bytes are signed in the record; the tables take them as unsigned bytes, so a
    // negative style is refused there like any other style outside its table.
    const uint8_t uWindup = pstats != nullptr ? static_cast<uint8_t>(pstats->s8STYLE_WINDUP) : 0;
    const uint8_t uStretch = pstats != nullptr ? static_cast<uint8_t>(pstats->s8STYLE_PITCH) : 0;
    ppitcher->iWindupDeliveryAnim = Motion_eAnimGetSigWindupAnim(uWindup);
    ppitcher->iStretchAnim = Motion_eAnimGetSigStretchAnim(uStretch);
    ppitcher->iStretchDeliveryAnim = Motion_eAnimGetSigStretchDeliveryAnim(uStretch);
}

void Pitcher_AnimationUnload(Player_tPlayer*) {}

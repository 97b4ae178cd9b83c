/*
 * Takes a batter through an at-bat in a simple form, driven by his character's state.
 * Batter_NewAtBat puts him in the batter role and clears the count, and Batter_Update then moves
 * him from the start of the play to set, and on to a walk or a strikeout. Batter_Init has to come
 * first, since it fills the record those steps read. They share the role table, the game state and
 * the offense's batting slot.
 */
#include "src/game/Batter.h"

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"

// The player must have a batter record, which is wiped before it is filled. Without a database
// record he bats right with style 0.
void Batter_Init(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    *pbatter = Batter_tBatter{};
    const Stats_tDBForm* pstats = pplayer->pstats;
    const char cBats = pstats != nullptr ? pstats->cGEN_BATS : 'R';
    pbatter->iHandedness = cBats == 'R'   ? PLAYER_HANDEDNESS_RIGHT
                           : cBats == 'S' ? PLAYER_HANDEDNESS_AMBIDEXTROUS
                                          : PLAYER_HANDEDNESS_LEFT;
    const uint8_t uStyle = pstats != nullptr ? static_cast<uint8_t>(pstats->s8STYLE_STANCE) : 0;
    pbatter->iWaggleAnim = Motion_eAnimGetSigBattingAnim(uStyle);
    pbatter->iCrouchStyle = Motion_eAnimGetSigBattingCrouchStyle(uStyle);
    pbatter->fStrikeZoneTop = PITCHER_ZONE_TOP_DEFAULT;
    pbatter->fStrikeZoneBottom = PITCHER_ZONE_BOTTOM_DEFAULT;
    pbatter->ehotzoneTarget = BATTER_HOTZONE_NONE;
    // Only a left-handed batter gets 1; a switch hitter counts as batting right here.
    pbatter->boolLeftHanded = pbatter->iHandedness == PLAYER_HANDEDNESS_LEFT ? 1 : 0;
}

// Needs a character and a team, while the batter record is optional: without one, the role, count
// and event are still set up.
void Batter_NewAtBat(Player_tPlayer* pplayer)
{
    pplayer->iRole = PLAYER_ROLE_BATTER;
    Player_applayer[PLAYER_ROLE_BATTER] = pplayer;
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_STARTNEWPLAY);
    Char_StartMotion(pplayer->pcharacter, Mot_motion_B_StepIn);
    Game_game.iBalls = 0;
    Game_game.iStrikes = 0;
    Batter_tBatter* pbatter = pplayer->pbatter;
    if (pbatter != nullptr)
    {
        pbatter->boolSwung = 0;
        pbatter->boolMadeContact = 0;
        pbatter->boolStruckOut = 0;
        // Saved before the clear on the next line, which would otherwise lose the last at-bat's
        // count.
        pbatter->iPitchesLastAtBat = pbatter->iPitchesThisAtBat;
        pbatter->iPitchesThisAtBat = 0;
    }
    Batter_RepositionBatter(pplayer);
    BaseRunner_ResetState(pplayer, 1);
    Event_Publish(EVENT_TYPE_play, pplayer->pteam->boolHomeTeam & 0xFF, pplayer->iPosition);
}

void Batter_Update(Player_tPlayer* pplayer)
{
    // Until the batter's own update: once the play is under way he stands in the box, set; a
    // third strike moves the batting order on once and he leaves the box; ball four sends him
    // to first; dropping the bat, running and leaving are the base runner's.
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const int iState = pcharacter->iState;
    // Once he is leaving the box the batter's rules no longer apply, so this branch always
    // returns. After a hit batter even the runner's step is held back.
    if (iState == CHAR_STATE_DROPBAT || iState == CHAR_STATE_BASERUN ||
        iState == CHAR_STATE_TODUGOUT)
    {
        if (!Ball_ballGame.boolPitchHitBatter)
        {
            BaseRunner_Update(pplayer);
        }
        return;
    }
    // An awarded base is acted on only once the pitch has been caught or the ball is in play.
    // Dropping the bat makes the next step take the branch above, so the walk animation starts
    // once.
    if ((iState == CHAR_STATE_SET || iState == CHAR_STATE_STARTNEWPLAY) &&
        pplayer->pbaserunner != nullptr && pplayer->pbaserunner->eAwardedBase != BASE_NULL &&
        (Game_game.iState == GAME_STATE_PITCHCATCH || Game_game.iState == GAME_STATE_FIELDED ||
         Game_game.iState == GAME_STATE_THROWN || Game_game.iState == GAME_STATE_LOOSEBALL))
    {
        const bool bLeft = pplayer->pbatter != nullptr && pplayer->pbatter->boolLeftHanded;
        Char_StartAnim(pcharacter, bLeft ? Mot_anim_bsnoswingwalkl : Mot_anim_bsnoswingwalkr);
        Char_ChangeState(pcharacter, CHAR_STATE_DROPBAT);
        return;
    }
    // The state is read afresh from here on, not from iState, so a batter who becomes set in this
    // step can also be struck out in it.
    if (Game_game.iState != GAME_STATE_STARTNEWPLAY &&
        pcharacter->iState == CHAR_STATE_STARTNEWPLAY)
    {
        Char_ChangeState(pcharacter, CHAR_STATE_SET);
    }
    if (pcharacter->iState == CHAR_STATE_SET && pplayer->pbatter != nullptr &&
        pplayer->pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
        // Leaving the set state keeps the test above from passing again while boolStruckOut is
        // still 1, so the order moves on once.
        Char_ChangeState(pcharacter, CHAR_STATE_STEP);
    }
}

void Batter_AjustForPitcher(Player_tPlayer*) {}

// The facing is 135 degrees in radians. His batting side plays no part in the spot.
void Batter_RepositionBatter(Player_tPlayer* pplayer)
{
    // The right-hander's box beside the plate, facing across it.
    Char_Reposition(pplayer->pcharacter, 2.5f, -1.0f, 0.0f, 2.3561945f);
}

void Batter_NextBatter()
{
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Team_pteamOffense != nullptr)
    {
        Team_pteamOffense->iBatter = (Team_pteamOffense->iBatter + 1) % 9;
    }
}

void Batter_PreviousBatter()
{
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Team_pteamOffense != nullptr)
    {
        // Adding 8 steps back one slot modulo 9 without going negative: 0 becomes 8, and 3 becomes
        // 2.
        Team_pteamOffense->iBatter = (Team_pteamOffense->iBatter + 8) % 9;
    }
}

void Batter_ShowPitchHistory() {}

void Batter_ResetCritique() {}

void Batter_AddToPitchHistory(int) {}

void Batter_StrikeOut()
{
    Batter_NextBatter();
}

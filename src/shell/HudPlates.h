#pragma once
// The HUD's plates (start of game, line score, batter, pitcher, pinch runner, injury dialogue,
// end of game), the pop-ups, and their scheduling from the game's events and cut-scenes: the
// banner layer offers the plates its messages while their film loops show.

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/DMV.h"
#include "src/stats/StatsAttributes.h"

struct Stats_tDBForm;
struct Event_structEvent;

void* _ShowStartOfGamePlate(DMV_CallBackInfo* pInfo);
void* _ShowLineScorePlate(DMV_CallBackInfo* pInfo);
void* _ShowPlayerPlate(DMV_CallBackInfo* pInfo);
void* _ShowPitcherPlate(DMV_CallBackInfo* pInfo);
void* _ShowRunnerPlate(DMV_CallBackInfo* pInfo);
void* _ShowDialoguePlate(DMV_CallBackInfo* pInfo);
void* _ShowEndOfGamePlate(DMV_CallBackInfo* pInfo);

// ---- the plates' texts (HudPlates) ----

// Width in pixels a game line is wrapped to.
constexpr int HUD_GAMELINE_WIDTH = 216;

// The player's line of this game from the box score into pText (nLen bytes), word-wrapped: a
// pitcher as player of the game his pitching line, anybody else "%d for %d" (with an at-bat)
// and at most four counters. Empty without a record.
void _MakePlayerPlate(char* pText, unsigned int nLen, Stats_tDBForm* pStats, int asPlayerOfGame);
// The pitcher's scouting lines for his role (best pitches, or a closer's saves) into pText.
void _MakePitcherBulletPoints(Stats_tDBForm* pStats, char* pText, unsigned int nLimit);
// The two pitch types he throws with the highest control + movement; GEvt_kPTNull for none.
void _GetBestPitches(Stats_tDBForm* pStats, GEvt_enumPitchType* pBest, GEvt_enumPitchType* pSecond);

// A phrase list of one grade range of a pitch type.
struct _tPitchDesc
{
    short iLow, iHigh;
    const char* const* paText;  // null-terminated
};
struct _tPitchInfo
{
    Stats_tPitchAttrType tAttr;
    const _tPitchDesc* paDesc;  // ended by a null paText
    const char* pSelText;       // the phrase picked for the type; null until first needed
};
extern _tPitchInfo _aPitchInfo[GEvt_kPTCnt];

// The winning side's player with the highest score of his game line (a tie goes to the home side
// as the winner, equal scores to the higher player id); null without a box-score player.
Stats_tDBForm* _MakeMVP();

// ---- scheduling (HudEvents) ----

int _HudEventSubscriber(Event_structEvent* pEvent);
void _HudCutSceneStart(Event_structEvent* pEvent);
void _HudCutSceneEnd(Event_structEvent* pEvent);
void _NewBatter(GEvt_tSide side, GEvt_tPlayerID position);
// The plates' per-frame housekeeping (closing spent plates, the bullpen notice, the power
// meter), from Hud_Work and Hud_Work2.
void _HandleOddFilmLoops();
// Subscribes the HUD to the game's events ("HUD").
void Hud_SubscribeEvents();

// ---- the banners ----

enum Hud_tBannerEnum : int
{
    Hud_kBanner_Ball,
    Hud_kBanner_Strike,
    Hud_kBanner_Foul,
    Hud_kBanner_FoulTip,
    Hud_kBanner_Walk,
    Hud_kBanner_HitByPitch,
    Hud_kBanner_Out,
    Hud_kBanner_DoublePlay,
    Hud_kBanner_Safe,
    Hud_kBanner_Error,
    Hud_kBanner_StrikeOut,
    Hud_kBanner_PlayBall,
    Hud_kBanner_HomeRun,
    Hud_kBanner_GrandSlam,
    Hud_kBanner_GroundRuleDouble,
    Hud_kBanner_InfieldFlyRule,
    Hud_kBanner_DerbyDone,
    Hud_kBanner_Cnt,
};
extern const char* const _aBannerTextStrings[Hud_kBanner_Cnt];

// A banner or plate coming up, for the developer's report of a game (--cpu-game): what it
// shows, one line. Null: nobody listens.
typedef void (*Hud_tShownFn)(const char* pLine);
void Hud_SetShownReport(Hud_tShownFn pfn);

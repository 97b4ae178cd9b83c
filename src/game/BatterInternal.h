#pragma once
// Internal to the batter module: what the record operations (Batter.cpp) and the state machine
// (BatterStates.cpp) share.

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/game/Batter.h"
#include "src/game/Player.h"

// The role-9 batter with his record, or null when the role is empty or has no record.
Player_tPlayer* _RoleBatter();

// His attributes against the role-0 pitcher's throwing hand (right-handed with no pitcher).
const Batter_tAttributes& _AttributesVsPitcher(const Batter_tBatter* pbatter);

// The starters act on the role-9 batter's character and mirror by his boolLeftHanded; an id with
// Motion_kStartAtOnce added starts without the cross-fade. The right-left starter plays the
// first animation batting right and the second batting left.
void _StartAnim(int eAnim, float fSpeed = 1.0f);
void _StartRightLeftAnim(int eAnimRight, int eAnimLeft, float fSpeed = 1.0f);
void _StartMotion(int eMotion, float fSpeed = 1.0f);

// The stance entry of his crouch style (with the flag, without the cross-fade) and its way out.
void _Crouch(Player_tPlayer* pplayer, int boolBlendOff);
void _Uncrouch(Player_tPlayer* pplayer);
// He stands within 0.1 ft of his side's spot in the box.
bool _IsBatterInBox(const Player_tPlayer* pplayer);
// Starts the swing animation for his target, the pitch and the count.
void _SelectSwingAnim(Player_tPlayer* pplayer);
// The swing target in zone units; batting left, across is negated (the animations are mirrored).
void _SwingTargetZone(const Batter_tBatter* pbatter, float* pfAcross, float* pfHeight);

// Ground distance of a point from the plate along the line to second base (feet).
float _DistanceTowardSecond(const Vector3_tVector& vector);

// The per-step pieces that run before the state's own update.
void _UpdateBallTracking(Player_tPlayer* pplayer);
void _UpdateTargetHotZone();
void _SetCollisionRadius(Player_tPlayer* pplayer);

// Records the bat's present position and direction on entry i (all 20 entries for i < 0).
void _RecordBat(Player_tPlayer* pplayer, int i);

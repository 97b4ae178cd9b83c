#pragma once
// What the base-cover files share: the stand points, facings and hand-over of the cover state
// machine, and the runner branches (tags, the plate collision, the double-play pivot) it hands
// frames to. Angles are radians counter-clockwise from the first-base line.

#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"
#include "src/fielding/FielderCover.h"

struct Player_tPlayer;

// ---- The cover machine (FielderCover.cpp) ----

// The cover man's stand point beside his base: the location's diagonal times 0.6 ft on a force
// (he stands on the bag), else 1.75 ft; z = 0. His base and location come from his record.
void _GetStandPosition(const Player_tPlayer* a_pplayer, Vector3_tVector* a_pvectorOut);
// The base plus the location's unscaled diagonal.
void _GetLocationPoint(uint8_t a_eBase, FielderCover_eLocation a_eLocation,
                       Vector3_tVector* a_pvectorOut);
// The location's centre facing (FielderCover_eDirection) at that base.
FielderCover_eDirection _GetCenterDirection(uint8_t a_eBase, FielderCover_eLocation a_eLocation);
// The 45-degree sector of a yaw: d for d x 45 - 22.5 up to d x 45 + 22.5 degrees.
FielderCover_eDirection _ConvertYawToDirection(float a_fYaw);
// Cover state NULL, fielder state STOPPED, and he becomes the user-controlled fielder.
void _BecomeSelectedFielder(Player_tPlayer* a_pplayer);
// 1 when the defending side's command is MOVE or THROW or the timing model has cached a throw
// base: the defence wants the ball played on.
int _DefenseWantsToPlayOn();
// Ground distance (feet) from the character to the point.
float _GroundDistanceTo(const Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorPoint);

// ---- Runner branches (FielderCoverTag.cpp) ----

// The tag watch, run before every state handler.
void _CheckForTagPlay(Player_tPlayer* a_pplayer);
// The tag for his location, relative facing and the potential tag's side (the mirror for a
// left-hander); 0 while no tag is possible or the table has none.
Motion_eAnim _SelectTagAnim(const Player_tPlayer* a_pplayer);
// The recovery of a tag animation, 0 for any other animation.
Motion_eAnim _SelectTagRecoverAnim(int a_iAnim);
// The plate block for the catcher's facing when a collision runner is recorded, else 0.
Motion_eAnim _SelectCollisionAnim(const Player_tPlayer* a_pplayer);
void _UpdateTag(Player_tPlayer* a_pplayer);
void _UpdateTagRecover(Player_tPlayer* a_pplayer);
void _UpdateCollision(Player_tPlayer* a_pplayer);
// The pivot man's spot beside second: 4.265 ft out on both axes toward first (second baseman)
// or toward third (anyone else).
void _GetDPMoveTarget(const Player_tPlayer* a_pplayer, Vector3_tVector* a_pvectorOut);
void _UpdateDPMove(Player_tPlayer* a_pplayer);
void _UpdateDPWait(Player_tPlayer* a_pplayer);
void _UpdateDPCatch(Player_tPlayer* a_pplayer);

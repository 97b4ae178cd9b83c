#pragma once
// The router's bat, ball and glove effects (inside the router only; tests call them too).

#include <cstdint>

#include "src/core/util/Event.h"

// The bat's sound for the hit event (a_bPlayLast 0: by the kind of batted ball, p0) or again
// for the replay of the hit (1: the kind kept from the last hit that sounded). Answers 1 when a
// sound was started.
int _PlayHitSound(Event_structEvent* pEvent, int a_bPlayLast);
// The glove's or mitt's sound for a catch by the fielder at position p0 (1..9, else nothing),
// by his distance from the game camera and the caught ball's speed; publishes
// EVENT_TYPE_catchSoundPlayed {effect id, 100 x level}. Answers 1.
int _PlayCatchSound(Event_structEvent* pEvent, int a_bPlayLast);
// One of the two swing whooshes, at random.
void _PlaySwingSound();
// Feet from the game camera to the character of the player in role iPlayer; a far distance
// (level 0.6) when the role is outside 0..12 or the player, his character or the camera is
// missing.
float _GetPlayerDistanceFromCam(int iPlayer);
// The predicted path's top (event 5) height in whole feet; 0 when not finite or beyond
// +-10,000 ft.
int _iGetHitHeight();

// The router's own random numbers: the program's generator rule on a state of its own (1 at
// start, kept for the run), so what the audio draws never moves the game's sequence and a
// seeded game plays the same with or without sound. _AudioSrand restarts it (tests).
int _AudioRand();
void _AudioSrand(uint32_t u32Seed);

// One router effect: a one-shot at medium priority with no callback, then its volume.
void _PlayRouterEffect(int iEffect, double dVolume);
// The effect volume option the router's levels are scaled by.
float _RouterFX();

#pragma once
// The home-run challenge's commentary, as the event router drives it (p: the event's
// parameters; the height in feet).

#include "src/game/GEvt.h"

void Aud_HRDCommentaryUpToBat(int iUnused);
void Aud_HRDCommentSetHit(int* anParameter);
void Aud_HRDCommentaryHit(int* anParameter, GEvt_tFieldLocation eLocation, int iHeight);
void Aud_HRDCommentStrike(int* anParameter);
void Aud_HRDCommentaryHRHit(int* anParameter);
void Aud_HRDCommentSetLand();
void Aud_HRDCommentClearLand();
void Aud_HRDCommentEndOfGame();
void Aud_HRDCommentEndOfInning();
void Aud_HRDCommentStartOfGame();

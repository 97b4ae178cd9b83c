// The least of the home-run challenge's commentary, until it is built: silent.

#include "src/audio/AudioCommentHRD.h"

void Aud_HRDCommentaryUpToBat(int) {}
void Aud_HRDCommentSetHit(int*) {}
void Aud_HRDCommentaryHit(int*, GEvt_tFieldLocation, int) {}
void Aud_HRDCommentStrike(int*) {}
void Aud_HRDCommentaryHRHit(int*) {}
void Aud_HRDCommentSetLand() {}
void Aud_HRDCommentClearLand() {}
void Aud_HRDCommentEndOfGame() {}
void Aud_HRDCommentEndOfInning() {}
void Aud_HRDCommentStartOfGame() {}

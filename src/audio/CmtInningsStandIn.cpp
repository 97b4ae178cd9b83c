// The least of the batter introductions and end-of-inning calls, until it is built: silent.

#include "src/audio/AudioComment.h"

void Aud_CommentaryUpToBat(Player_tPlayer*) {}
void Aud_CommentaryEndOfInning() {}
void Aud_CommentaryShowDefense() {}

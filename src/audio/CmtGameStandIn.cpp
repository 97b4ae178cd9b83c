// The least of the start- and end-of-game commentary, until it is built: silent.

#include "src/audio/AudioComment.h"

void Aud_CommentStartOfGame() {}
void Aud_CommentaryEndOfGame() {}

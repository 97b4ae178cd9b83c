// The least of the batter introductions, end-of-inning calls and substitution colour, until they
// are built: silent; the substitution colour only takes the pending substitution off.

#include "src/audio/AudioCommentGuru.h"

void Aud_CommentaryUpToBat(Player_tPlayer*) {}
void Aud_CommentaryEndOfInning() {}
void Aud_CommentaryShowDefense() {}
void _pbpColorSub(int)
{
    _CommentaryGuru.SubGuru = AudioComment_SubGuruType{};
}

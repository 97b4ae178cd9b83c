#pragma once

struct MkDisc_tContent;

// The animation archives: the permanent lists, the codebooks and histogram, the on-demand files.
void MkDisc_Register_anim(MkDisc_tContent* pContent);

#pragma once

struct MkDisc_tContent;

// The resource manager's files: system, game, team and movie archives.
void MkDisc_Register_resources(MkDisc_tContent* pContent);

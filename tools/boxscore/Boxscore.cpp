// boxscore: prints the newspaper box score of a game-event script.
//   boxscore SCRIPT
// Exit status 0 on success, 1 for a script that cannot be read or parsed (one line on stderr).

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: boxscore SCRIPT\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    GStatsScript_tScript script;
    std::string err;
    if (!GStatsScript_Parse(text.str(), &script, &err))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    if (!GStatsScript_Play(script))
    {
        std::fprintf(stderr, "%s: cannot set up the game\n", argv[1]);
        return 1;
    }
    std::fputs(GStatsScript_PrintBoxScore().c_str(), stdout);
    if (!GStats_GameIsComplete())
    {
        std::fputs("(game not completed)\n", stdout);
    }
    return 0;
}

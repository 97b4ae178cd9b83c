// Seeds of fuzz_movie_actions: action blocks of each kind the interpreter runs.
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tests/movie/ScriptBytes.h"

// Takes each script block from a fixed table, ends it with a zero byte and writes it under its own
// name into the movie_actions corpus of the folder given as argument. The target reads its closing
// options from the same first byte that it then runs as an action, so the opening of a block also
// decides when the movie may close. Exits with 2 on a wrong argument count and 1 when a write
// failed.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string sFolder = argv[1];
    // Pushes the name and looks it up as a variable (0x1C). This goes ahead of the count and
    // function name because the call opcode 0x3D pops the name first, then the count, then the
    // arguments.
    const std::vector<uint8_t> thisArg = MvJoin({ScPush({SvStr("this")}), {0x1C}});
    // Blocks stand here without their end byte. Title_Scrn and MainSel_Menu are screens of the
    // movie the target compiles, so the names must stay the same in both places.
    const struct
    {
        const char* pName;
        std::vector<uint8_t> actions;
    } kSeeds[] = {
        {"push.bin", ScPush({SvInt(5), SvStr("ab"), SvDouble(2.5), {5, {1}}, SvInt(7)})},
        {"pool.bin", MvJoin({ScPool({"Title_Scrn", "Lbl"}), ScPush({SvPool(0), SvPool(1)}),
                             ScGotoFrame2(true, 2)})},
        {"goto.bin",
         MvJoin({ScGotoFrame(4), {0x06, 0x07}, ScPush({SvInt(-9)}), ScGotoFrame2(false)})},
        {"clip-glue.bin", MvJoin({ScDeclare("AGlue_SetFrameNumberForObject", {"movieClipObject"}),
                                  thisArg,
                                  ScPush({SvInt(1), SvStr("AGlue_SetFrameNumberForObject")}),
                                  {0x3D},
                                  ScDeclare("AGlue_EnableMovieClipRTC", {"movieClipObject"}),
                                  thisArg,
                                  ScPush({SvInt(1), SvStr("AGlue_EnableMovieClipRTC")}),
                                  {0x3D}})},
        {"navigation.bin",
         MvJoin({ScDeclare("AGlue_MenuIntro", {"iFrameRef"}), ScDeclare("AGlue_MenuHold", {}),
                 ScDeclare("AGlue_PushAndGo", {"iFrameRef"}), ScDeclare("AGlue_MenuExit", {}),
                 ScDeclare("AGlue_HitBackKey", {}),
                 ScCall("AGlue_MenuIntro", {SvStr("MainSel_Menu")}), ScCall("AGlue_MenuHold", {}),
                 ScCall("AGlue_PushAndGo", {SvStr("RunTimeMarker")}), ScCall("AGlue_MenuExit", {}),
                 ScCall("AGlue_HitBackKey", {})})},
        // First byte 0x40: the handler closes the movie when told to leave it, which the
        // back step past the first screen does.
        {"close.bin", MvJoin({{0x40},
                              ScDeclare("AGlue_HitBackKey", {}),
                              ScDeclare("AGlue_MenuExit", {}),
                              ScCall("AGlue_HitBackKey", {}),
                              ScCall("AGlue_MenuExit", {}),
                              ScGotoFrame(2)})},
        {"variables.bin", MvJoin({ScPush({SvStr("Title_Scrn"), SvStr("_parent")}),
                                  {0x1C, 0x1D},
                                  ScPush({SvStr(""), SvInt(4)}),
                                  {0x22},
                                  ScPush({SvInt(0), SvStr("Obj")}),
                                  {0x40, 0x4F, 0x23, 0x17},
                                  ScAction(0x9B, {0, 0, 0, 0, 0}),
                                  {0x3E}})},
    };
    bool ok = true;
    for (const auto& s : kSeeds)
    {
        std::vector<uint8_t> a = s.actions;
        // Action code 0 ends a block; the target runs the input's bytes as they are and adds no
        // end of its own.
        a.push_back(0);
        // The write stands before ok, so one failure does not skip the remaining seeds.
        ok = seeds::Write(sFolder, "movie_actions", s.pName, a) && ok;
    }
    return ok ? 0 : 1;
}

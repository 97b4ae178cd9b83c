#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/movie/MovieBytes.h"
#include "tools/moviedump/MovieDump.h"

namespace
{

std::vector<uint8_t> Record(int code, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> r = {uint8_t(code)};
    MoviePut16(&r, uint32_t(payload.size()));
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

void Append(std::vector<uint8_t>* p, const std::vector<uint8_t>& more)
{
    p->insert(p->end(), more.begin(), more.end());
}

void PutString(std::vector<uint8_t>* p, const std::string& s)
{
    p->insert(p->end(), s.begin(), s.end());
    p->push_back(0);
}

// A menu movie: a two-frame main timeline placing a button and calling a glue function, the
// button with its looks and key script, a text field and one font.
std::vector<uint8_t> MenuMovie()
{
    std::vector<uint8_t> main = Record(39, {0, 0, 2, 0});
    std::vector<uint8_t> place = {2 | 4 | 32};
    MoviePut16(&place, 1);  // depth
    MoviePut16(&place, 1);  // character
    MovieBits m;
    m.Put(0, 1);
    m.Put(0, 1);
    m.Put(10, 5);
    m.Put(200, 10);
    m.Put(400, 10);
    Append(&place, m.bytes);
    PutString(&place, "Ok_Btn");
    Append(&main, Record(26, place));
    std::vector<uint8_t> action = {0x96};
    std::vector<uint8_t> push = {7, 0, 0, 0, 0, 0};
    PutString(&push, "AGlue_MenuHold");
    MoviePut16(&action, uint32_t(push.size()));
    Append(&action, push);
    Append(&action, {0x3D, 0x07, 0});
    Append(&main, Record(12, action));
    Append(&main, Record(1, {}));
    Append(&main, Record(28, {1, 0}));
    Append(&main, Record(1, {}));
    Append(&main, Record(0, {}));

    std::vector<uint8_t> button = {1, 0, 0};
    MoviePut16(&button, 10);  // to the condition action
    Append(&button, {15, 2, 0, 1, 0, 0, 0, 0});
    MoviePut16(&button, 0);       // the last condition action
    MoviePut16(&button, 0x0008);  // its condition
    Append(&button, {0x81, 2, 0, 4, 0, 0});

    std::vector<uint8_t> text = {2, 0, 0};
    MoviePut16(&text, 0x0080 | 0x0004);
    MoviePut16(&text, 1);
    Append(&text, {255, 0, 0, 255});
    MoviePut16(&text, 2);
    PutString(&text, "Hi");

    std::vector<uint8_t> font;
    MoviePut32(&font, 20 + 12 * 33);
    MoviePut16(&font, 3);
    MoviePut16(&font, 0);
    Append(&font, {15, 15, 8, 4});
    MoviePut16(&font, 33);
    MoviePut16(&font, 65);
    MoviePut16(&font, 256);
    MoviePut16(&font, 64);
    for (int c = 33; c <= 65; ++c)
    {
        MoviePut16(&font, uint32_t(c == 65 ? 10 : 0));
        MoviePut16(&font, 0);
        MoviePut16(&font, uint32_t(c == 65 ? 9 : 0));
        MoviePut16(&font, uint32_t(c == 65 ? 11 : 0));
        Append(&font, {uint8_t(c == 65 ? 1 : 0), 2, uint8_t(c == 65 ? 10 : 0), uint8_t(c)});
    }
    MoviePut32(&font, 0);
    return MovieFile("MENU", {{1, 1, 0}}, {"Title_Scrn", "Title_Field", "Arial15"},
                     {main, Record(34, button), Record(37, text)}, font);
}

std::string Dump(const std::vector<uint8_t>& file)
{
    char* pText = nullptr;
    size_t uiLength = 0;
    FILE* f = open_memstream(&pText, &uiLength);
    const int ok = MovieDump_Write(file.data(), file.size(), nullptr, f);
    std::fclose(f);
    std::string s(pText, uiLength);
    std::free(pText);
    return ok ? s : "";
}

}  // namespace

// Every name, marker, placement, action, look, text and font cell of the movie is listed.
TEST(MovieDump, ListsEveryPartOfAMovie)
{
    const std::string s = Dump(MenuMovie());
    for (const char* pLine :
         {"block \"MENU\"", "movie MENU: 3 characters, 1 markers, 3 names",
          "name 1: Title_Scrn = symbol", "name 2: Title_Field = symbol 897",
          "marker Title_Scrn: frame 1 of timeline 0", "timeline 0: sprite 0, 2 frames",
          "  frame 1: place depth 1 character 1 at 10,20 name \"Ok_Btn\"",
          "  frame 1: actions\n    Push 0 \"AGlue_MenuHold\"\n    CallFunction\n    Stop\n",
          "  frame 2: remove depth 1", "  end", "button 1: id 1",
          "  look up over down hit character 2 depth 1 at 0,0", "  on 0x0008\n    GotoFrame 4\n",
          "text 2: id 2 box 0,0-0,0 font 1 colour ff0000ff"
          " field Title_Field \"Hi\"",
          "font Arial15: texture 0 height 15 space 4 last 65",
          "  char 65: cell 10,0 size 9x11 offset 1,2 advance 10"})
        EXPECT_NE(s.find(pLine), std::string::npos) << pLine << "\nin:\n" << s;
}

// A damaged movie is listed as far as it goes: every cut of the sample ends without a fault and
// the record cut in the middle ends its timeline.
TEST(MovieDump, CutFilesEndTheirWalks)
{
    const std::vector<uint8_t> whole = MenuMovie();
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + long(cut));
        MovieDump_Write(part.data(), part.size(), nullptr, nullptr);
    }
    // A placement whose length runs past the file ends the main timeline there.
    std::vector<uint8_t> bad = whole;
    const uint8_t kPlace[] = {26, 0, 0, 2 | 4 | 32};
    auto it = std::search(bad.begin(), bad.end(), kPlace, kPlace + 1);
    while (it != bad.end() && it[3] != (2 | 4 | 32))
        it = std::search(it + 1, bad.end(), kPlace, kPlace + 1);
    ASSERT_NE(it, bad.end());
    it[1] = 0xFF;
    it[2] = 0xFF;
    const std::string s = Dump(bad);
    EXPECT_NE(s.find("timeline 0: sprite 0, 2 frames\n  end\n"), std::string::npos) << s;
    EXPECT_NE(s.find("button 1: id 1"), std::string::npos) << "the other characters still list";
}

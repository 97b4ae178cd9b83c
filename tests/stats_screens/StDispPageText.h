#pragma once
// A page text as the renderer walks it: lines of cells (runs of text between pen moves and colour
// codes, trailing blanks cut), each cell with the colour it is drawn in.

#include <string>
#include <vector>

struct PageCell
{
    std::string text;
    int iColor;
};
using PageLine = std::vector<PageCell>;

inline std::vector<PageLine> PageLines(const char* s)
{
    std::vector<PageLine> lines;
    PageLine line;
    bool bText = false;
    int iColor = -1;
    auto trim = [](PageLine& l)
    {
        for (PageCell& c : l)
            while (!c.text.empty() && c.text.back() == ' ')
                c.text.pop_back();
    };
    for (const char* p = s; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 10)
        {
            trim(line);
            lines.push_back(line);
            line = {};
            bText = false;
            continue;
        }
        if (c < 15)
        {
            if (c == 3)
                iColor = p[1];
            if (p[1] == '\0')
                break;
            ++p;
            bText = false;
            continue;
        }
        if (!bText)
            line.push_back({"", iColor});
        line.back().text += char(c);
        bText = true;
    }
    if (!line.empty())
    {
        trim(line);
        lines.push_back(line);
    }
    return lines;
}

// The first cell of every line ("" for an empty line).
inline std::vector<std::string> FirstCells(const char* s)
{
    std::vector<std::string> out;
    for (const PageLine& l : PageLines(s))
        out.push_back(l.empty() ? "" : l[0].text);
    return out;
}

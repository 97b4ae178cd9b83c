#include "tools/mkdisc/scenes/SceneCompiler.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "src/anim/MotionTables.h"

namespace
{

enum _eArg : uint8_t
{
    _kInt,     // taken as is
    _kFixed,   // 16.16
    _kChar,    // a scene character, 0..18 or its name
    _kRole,    // a fielding role 0..12
    _kAnim,    // an animation of the motion vocabulary, by name or number
    _kFrames,  // a count of frames, 0 or more
};

struct _tOpcode
{
    const char* strName;
    std::vector<_eArg> args;
};

// Indexed by opcode number 0x00..0x19.
const std::vector<_tOpcode>& _Opcodes()
{
    static const std::vector<_tOpcode> opcodes = {
        {"class", {_kInt}},
        {"char", {_kChar}},
        {"place", {_kFixed, _kFixed}},
        {"face", {_kFixed}},
        {"anim", {_kAnim}},
        {"look", {_kFixed, _kFixed, _kFixed}},
        {"from", {_kFixed, _kFixed, _kFixed}},
        {"heading", {_kFixed}},
        {"elevation", {_kFixed}},
        {"distance", {_kFixed}},
        {"fov", {_kFixed}},
        {"wait", {_kFrames}},
        {"nop0c", {_kInt}},
        {"ball", {_kFixed, _kFixed, _kFixed}},
        {"spin", {_kFixed, _kFixed, _kFixed}},
        {"keyplayer", {_kInt}},
        {"glove", {_kRole}},
        {"hand", {_kRole}},
        {"throw", {_kFrames, _kFixed, _kFixed, _kFixed, _kFixed}},
        {"camkey", {_kFixed, _kFixed, _kFixed, _kFixed, _kFixed, _kFixed, _kFixed}},
        {"cammove", {_kFrames, _kFixed, _kFixed, _kFixed, _kFixed, _kFixed, _kFixed, _kFixed}},
        {"nop15", {_kInt}},
        {"nop16", {_kInt}},
        {"animframe", {_kInt}},
        {"nop", {}},
        {"end", {}},
    };
    return opcodes;
}

constexpr int _kOpClass = 0x00;
constexpr int _kOpWait = 0x0B;
constexpr int _kOpEnd = 0x19;

const char* const _kCharacterNames[MKSCENE_CHARACTERS] = {
    "pitcher", "catcher",  "first",  "second",  "third",   "short",   "left",
    "center",  "right",    "batter", "runner1", "runner2", "runner3", "coach1",
    "coach3",  "umpplate", "ump1",   "ump2",    "ump3"};

bool _ParseInt(const std::string& s, long* pvalue)
{
    if (s.empty())
    {
        return false;
    }
    char* pend = nullptr;
    const long v = std::strtol(s.c_str(), &pend, 0);
    if (*pend != '\0')
    {
        return false;
    }
    *pvalue = v;
    return true;
}

bool _ParseFixed(const std::string& s, int32_t* pword)
{
    if (s.empty())
    {
        return false;
    }
    char* pend = nullptr;
    const double v = std::strtod(s.c_str(), &pend);
    if (*pend != '\0' || !std::isfinite(v) || std::fabs(v) >= 32768.0)
    {
        return false;
    }
    *pword = static_cast<int32_t>(std::lround(v * 65536.0));
    return true;
}

int _AnimByName(const std::string& s)
{
    static const std::map<std::string, int> byname = []
    {
        std::map<std::string, int> m;
        for (int i = 0; i < Motion_kAnims; ++i)
        {
            m.emplace(_aanimspec[static_cast<size_t>(i)].strName, i);
        }
        return m;
    }();
    const std::string name = s.rfind("Mot_anim_", 0) == 0 ? s.substr(9) : s;
    const auto it = byname.find(name);
    return it == byname.end() ? -1 : it->second;
}

// Splits a line into words; '#' starts a comment.
std::vector<std::string> _Words(const std::string& line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
    {
        words.push_back(w);
    }
    return words;
}

}  // namespace

bool MkScene_Compile(const std::string& strSource, const std::string& strFile,
                     std::vector<int32_t>* pwords, std::string* pstrError)
{
    std::vector<int32_t> out;
    std::map<std::string, std::string> params;
    std::istringstream in(strSource);
    std::string line;
    int iLine = 0;
    int iLastLine = 0;
    int iLastOp = -1;
    const auto fail = [&](int at, const std::string& why)
    {
        *pstrError = strFile + ":" + std::to_string(at) + ": " + why;
        return false;
    };
    while (std::getline(in, line))
    {
        ++iLine;
        std::vector<std::string> words = _Words(line);
        if (words.empty())
        {
            continue;
        }
        // Template parameters: "set NAME VALUE" once, "$NAME" in any later argument.
        if (words[0] == "set")
        {
            if (words.size() != 3)
            {
                return fail(iLine, "set takes a name and a value");
            }
            params[words[1]] = words[2];
            continue;
        }
        for (size_t i = 1; i < words.size(); ++i)
        {
            if (words[i][0] == '$')
            {
                const auto it = params.find(words[i].substr(1));
                if (it == params.end())
                {
                    return fail(iLine, "unknown parameter " + words[i]);
                }
                words[i] = it->second;
            }
        }
        if (iLastOp == _kOpEnd)
        {
            return fail(iLine, "nothing may follow end");
        }
        // "op N args..." names an opcode by number.
        int iOp = -1;
        size_t iFirstArg = 1;
        if (words[0] == "op")
        {
            long n = 0;
            if (words.size() < 2 || !_ParseInt(words[1], &n))
            {
                return fail(iLine, "op takes an opcode number");
            }
            if (n < 0 || n > _kOpEnd)
            {
                return fail(iLine, "unknown opcode " + words[1]);
            }
            iOp = static_cast<int>(n);
            iFirstArg = 2;
        }
        else
        {
            for (size_t i = 0; i < _Opcodes().size(); ++i)
            {
                if (words[0] == _Opcodes()[i].strName)
                {
                    iOp = static_cast<int>(i);
                }
            }
            if (iOp < 0)
            {
                return fail(iLine, "unknown opcode " + words[0]);
            }
        }
        const _tOpcode& op = _Opcodes()[static_cast<size_t>(iOp)];
        const size_t nArgs = words.size() - iFirstArg;
        if (nArgs != op.args.size())
        {
            return fail(iLine, std::string(op.strName) + " takes " +
                                   std::to_string(op.args.size()) + " arguments, not " +
                                   std::to_string(nArgs));
        }
        if (out.empty() && iOp != _kOpClass)
        {
            return fail(iLine, "a scene opens with class");
        }
        out.push_back(MKSCENE_OPCODE_BASE + iOp);
        for (size_t i = 0; i < nArgs; ++i)
        {
            const std::string& w = words[iFirstArg + i];
            long v = 0;
            int32_t word = 0;
            switch (op.args[i])
            {
            case _kInt:
                if (!_ParseInt(w, &v) || v < INT32_MIN || v > INT32_MAX)
                {
                    return fail(iLine, "not an integer: " + w);
                }
                word = static_cast<int32_t>(v);
                break;
            case _kFrames:
                if (!_ParseInt(w, &v) || v < 0 || v > 100000)
                {
                    return fail(iLine, "not a frame count: " + w);
                }
                word = static_cast<int32_t>(v);
                break;
            case _kFixed:
                if (!_ParseFixed(w, &word))
                {
                    return fail(iLine, "not a number within +-32768: " + w);
                }
                break;
            case _kChar:
                v = -1;
                for (int c = 0; c < MKSCENE_CHARACTERS; ++c)
                {
                    v = w == _kCharacterNames[c] ? c : v;
                }
                if (v < 0 && (!_ParseInt(w, &v) || v < 0 || v >= MKSCENE_CHARACTERS))
                {
                    return fail(iLine, "character outside 0-18: " + w);
                }
                word = static_cast<int32_t>(v);
                break;
            case _kRole:
                if (!_ParseInt(w, &v) || v < 0 || v >= MKSCENE_ROLES)
                {
                    return fail(iLine, "role outside 0-12: " + w);
                }
                word = static_cast<int32_t>(v);
                break;
            case _kAnim:
                if (_ParseInt(w, &v))
                {
                    if (v < 0 || v >= Motion_kAnims)
                    {
                        return fail(iLine, "animation outside the motion vocabulary: " + w);
                    }
                }
                else
                {
                    v = _AnimByName(w);
                    if (v < 0)
                    {
                        return fail(iLine, "animation outside the motion vocabulary: " + w);
                    }
                }
                word = static_cast<int32_t>(v);
                break;
            }
            out.push_back(word);
        }
        iLastOp = iOp;
        iLastLine = iLine;
    }
    if (out.empty())
    {
        return fail(iLine, "a scene opens with class");
    }
    if (iLastOp != _kOpEnd)
    {
        return fail(iLastLine, "a scene closes with end");
    }
    *pwords = std::move(out);
    return true;
}

std::vector<int32_t> MkScene_MinimalStream()
{
    const auto fx = [](double v) { return static_cast<int32_t>(std::lround(v * 65536.0)); };
    return {MKSCENE_OPCODE_BASE + 0x00, 0,
            // Look at the plate from high behind it.
            MKSCENE_OPCODE_BASE + 0x05, fx(0.6), fx(0.6), fx(3.0), MKSCENE_OPCODE_BASE + 0x06,
            fx(-30.0), fx(-30.0), fx(25.0), MKSCENE_OPCODE_BASE + 0x0A, fx(0.25),
            MKSCENE_OPCODE_BASE + _kOpWait, 90, MKSCENE_OPCODE_BASE + _kOpEnd};
}

bool MkScene_ReadCatalogue(const std::string& strText, std::vector<std::string>* pnames,
                           std::string* pstrError)
{
    std::vector<std::string> names;
    std::istringstream in(strText);
    std::string line;
    int iLine = 0;
    while (std::getline(in, line))
    {
        ++iLine;
        const std::vector<std::string> words = _Words(line);
        if (words.empty())
        {
            continue;
        }
        long id = 0;
        if (words.size() != 2 || !_ParseInt(words[0], &id) || id != static_cast<long>(names.size()))
        {
            *pstrError = "catalogue:" + std::to_string(iLine) + ": expected \"" +
                         std::to_string(names.size()) + " name\"";
            return false;
        }
        names.push_back(words[1]);
    }
    if (names.size() != MKSCENE_SCRIPTS)
    {
        *pstrError = "catalogue: " + std::to_string(names.size()) + " scenes, not 487";
        return false;
    }
    *pnames = std::move(names);
    return true;
}

std::string MkScene_GenerateSource(const std::vector<std::string>& names,
                                   const std::vector<std::vector<int32_t>>& streams)
{
    std::string s = "// Generated by mkscenes from tools/mkdisc/scenes: do not edit.\n"
                    "#include \"src/replay/CutScripts.h\"\n\n";
    const std::vector<int32_t> minimal = MkScene_MinimalStream();
    char buf[32];
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::vector<int32_t>& words = streams[i].empty() ? minimal : streams[i];
        s += "extern const int32_t Cut_as32" + names[i] + "[];\n";
        s += "const int32_t Cut_as32" + names[i] + "[] = {";
        for (size_t w = 0; w < words.size(); ++w)
        {
            std::snprintf(buf, sizeof buf, "%s%d", w % 8 == 0 ? "\n    " : " ", words[w]);
            s += buf;
            s += ",";
        }
        s += "\n};\n";
    }
    s += "\nconst Cut_tScript Cut_ascripts[CUT_SCRIPTS] = {\n";
    for (size_t i = 0; i < names.size(); ++i)
    {
        s += "    {Cut_as32" + names[i] + ", sizeof Cut_as32" + names[i] + " / 4, \"" + names[i] +
             "\"},\n";
    }
    s += "};\n";
    return s;
}

int MkScene_Frames(const std::vector<int32_t>& words)
{
    int frames = 0;
    size_t i = 0;
    while (i < words.size())
    {
        const int iOp = words[i] - MKSCENE_OPCODE_BASE;
        if (iOp < 0 || iOp > _kOpEnd)
        {
            ++i;
            continue;
        }
        if (iOp == _kOpWait && i + 1 < words.size())
        {
            frames += words[i + 1];
        }
        i += 1 + _Opcodes()[static_cast<size_t>(iOp)].args.size();
    }
    return frames;
}

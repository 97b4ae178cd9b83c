/*
 * Turns catalogue rows into entries, one per clip or bank number, with their words filled in. A
 * row is trimmed, split at '|' and checked for number, kind and speaker; then its family is
 * expanded, with the placeholders filled for each n. The first failure ends the reading with one
 * message, and entries appended before it stay in the output. Reading does not look for numbers
 * given twice: MkCatalogue_CheckUnique does that on the finished list, so it has to run after
 * everything has been read into it.
 */
#include "tools/mkdisc/audio/MkCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/league/League.h"

namespace
{

// Text of blanks alone gives an empty string. '\r' counts as a blank, so rows with CRLF line ends
// read like the others.
std::string _TrimSpaces(const std::string& s)
{
    const size_t uStart = s.find_first_not_of(" \t\r");
    if (uStart == std::string::npos)
    {
        return "";
    }
    const size_t uEnd = s.find_last_not_of(" \t\r");
    return s.substr(uStart, uEnd - uStart + 1);
}

std::vector<std::string> _Split(const std::string& s, char c)
{
    std::vector<std::string> out;
    std::string sField;
    std::istringstream in(s);
    while (std::getline(in, sField, c))
    {
        out.push_back(_TrimSpaces(sField));
    }
    // std::getline yields no field after a final separator: "a|b|" would give two fields, and this
    // adds the empty third.
    if (!s.empty() && s.back() == c)
    {
        out.push_back("");
    }
    return out;
}

// Takes bare decimal digits, no sign. The limit of six digits keeps atoi well inside an int, and
// *pOut is left alone on failure.
bool _Int(const std::string& s, int* pOut)
{
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), ::isdigit))
    {
        return false;
    }
    *pOut = std::atoi(s.c_str());
    return true;
}

// "N", "BASE+n for n=A..B" or "BASE+Kn for n=A..B".
bool _Numbers(const std::string& s, int* pBase, int* pStep, int* pFirst, int* pLast)
{
    // A plain number becomes a family of one member, n = 0, so the caller's loop handles both
    // forms.
    if (_Int(s, pBase))
    {
        *pStep = 0;
        *pFirst = *pLast = 0;
        return true;
    }
    // "100+2n for n=0..3" gives base 100, step 2, first 0 and last 3: the numbers 100, 102, 104
    // and 106.
    const size_t uPlus = s.find('+');
    const size_t uFor = s.find(" for n=");
    const size_t uDots = s.find("..");
    if (uPlus == std::string::npos || uFor == std::string::npos || uDots == std::string::npos ||
        !(uPlus < uFor && uFor < uDots))
    {
        return false;
    }
    std::string sStep = _TrimSpaces(s.substr(uPlus + 1, uFor - uPlus - 1));
    if (sStep.empty() || sStep.back() != 'n')
    {
        return false;
    }
    // What stands before the 'n' is K; when nothing does, K stays 1.
    sStep.pop_back();
    *pStep = 1;
    if (!sStep.empty() && !_Int(sStep, pStep))
    {
        return false;
    }
    // A step of 0 is refused because it would give every member the same number. The 7 is the
    // length of " for n="; the first bound is not trimmed, so a blank on either side of it fails
    // the row.
    return _Int(_TrimSpaces(s.substr(0, uPlus)), pBase) && *pStep > 0 &&
           _Int(s.substr(uFor + 7, uDots - uFor - 7), pFirst) &&
           _Int(_TrimSpaces(s.substr(uDots + 2)), pLast) && *pFirst <= *pLast;
}

bool _Speaker(const std::string& s, MkSpeech_eSpeaker* pOut)
{
    static const std::map<std::string, MkSpeech_eSpeaker> kSpeakers = {
        {"pbp", MKSPEECH_PLAY_BY_PLAY},    {"colour", MKSPEECH_COLOUR},
        {"announcer", MKSPEECH_ANNOUNCER}, {"umpire", MKSPEECH_UMPIRE},
        {"chatter", MKSPEECH_CHATTER},     {"vendor", MKSPEECH_VENDOR},
    };
    const auto it = kSpeakers.find(s);
    if (it == kSpeakers.end())
    {
        return false;
    }
    *pOut = it->second;
    return true;
}

void _Replace(std::string* pText, const std::string& sFrom, const std::string& sTo)
{
    // The search resumes behind the inserted text, so a replacement that contains its own
    // placeholder cannot loop for ever.
    for (size_t at = pText->find(sFrom); at != std::string::npos; at = pText->find(sFrom, at))
    {
        pText->replace(at, sFrom.size(), sTo);
        at += sTo.size();
    }
}

// All the replacement texts are computed even when the line lacks their placeholders, so the
// league lookups also receive the n of families that have nothing to do with clubs. The park table
// is indexed here directly and therefore needs its own range check.
std::string _Fill(std::string sLine, int n)
{
    _Replace(&sLine, "{n}", MkSpeech_NumberWords(n));
    _Replace(&sLine, "{ordinal}", MkSpeech_OrdinalWords(n + 1));
    _Replace(&sLine, "{city}", MkLeague_CityName(n));
    _Replace(&sLine, "{club}", MkLeague_ClubName(n));
    _Replace(&sLine, "{park}",
             n >= 0 && n < MKGAME_PARK_CNT ? MkGame_aParkWalls[size_t(n)].pszName : "the ballpark");
    return sLine;
}

}  // namespace

bool MkCatalogue_Parse(const std::string& sText, const std::string& sName,
                       std::vector<MkCatalogue_tEntry>* pOut, std::string* pError)
{
    std::istringstream in(sText);
    std::string sRow;
    int iLine = 0;
    while (std::getline(in, sRow))
    {
        // Blank and comment lines are counted too, so the number matches the line in an editor.
        ++iLine;
        const std::string sWhere = sName + ":" + std::to_string(iLine);
        const std::string sTrimmed = _TrimSpaces(sRow);
        if (sTrimmed.empty() || sTrimmed[0] == '#')
        {
            continue;
        }
        const std::vector<std::string> fields = _Split(sTrimmed, '|');
        // The fourth field, the meaning, has to be present but is not read. A '|' within the words
        // makes a sixth field and fails here.
        if (fields.size() != 5)
        {
            *pError = sWhere + ": a row has five fields separated by '|'";
            return false;
        }
        int iBase = 0, iStep = 0, iFirst = 0, iLast = 0;
        if (!_Numbers(fields[0], &iBase, &iStep, &iFirst, &iLast))
        {
            *pError = sWhere + ": \"" + fields[0] + "\" is not a number or a family";
            return false;
        }
        MkCatalogue_eKind eKind;
        if (fields[1] == "clip")
        {
            eKind = MKCATALOGUE_CLIP;
        }
        else if (fields[1] == "bank")
        {
            eKind = MKCATALOGUE_BANK;
        }
        else
        {
            *pError = sWhere + ": unknown kind \"" + fields[1] + "\"";
            return false;
        }
        MkSpeech_eSpeaker eSpeaker;
        if (!_Speaker(fields[2], &eSpeaker))
        {
            *pError = sWhere + ": unknown speaker \"" + fields[2] + "\"";
            return false;
        }
        std::vector<std::string> lines;
        for (const std::string& sLine : _Split(fields[4], '/'))
        {
            // Empty pieces vanish, so a stray '/' does no harm, but a family with one line per
            // member cannot leave a member blank.
            if (!sLine.empty())
            {
                lines.push_back(sLine);
            }
        }
        if (lines.empty())
        {
            *pError = sWhere + ": the row has no lines";
            return false;
        }
        const int iCount = iLast - iFirst + 1;
        // For n=3..5 a clip row needs either one line or exactly three. A bank row may have any
        // number, since each member takes them all.
        if (eKind == MKCATALOGUE_CLIP && lines.size() != 1 && int(lines.size()) != iCount)
        {
            *pError = sWhere + ": a clip row gives one line, or one per member of its family";
            return false;
        }
        for (int n = iFirst; n <= iLast; ++n)
        {
            MkCatalogue_tEntry entry{iBase + iStep * n, eKind, eSpeaker, {}, sWhere};
            if (eKind == MKCATALOGUE_CLIP)
            {
                // With one line per member, the first line belongs to iFirst, not to 0: for
                // n=3..5, n = 4 takes lines[1].
                entry.lines.push_back(
                    _Fill(lines.size() == 1 ? lines[0] : lines[size_t(n - iFirst)], n));
            }
            else
            {
                for (const std::string& sLine : lines)
                {
                    entry.lines.push_back(_Fill(sLine, n));
                }
            }
            // Checked member by member: "32766+n for n=0..5" appends 32,766 and 32,767 before it
            // fails at 32,768.
            if (entry.iNumber > 32767)
            {
                *pError = sWhere + ": number " + std::to_string(entry.iNumber) + " is above 32,767";
                return false;
            }
            pOut->push_back(std::move(entry));
        }
    }
    return true;
}

bool MkCatalogue_ReadFolder(const std::string& sDir, std::vector<MkCatalogue_tEntry>* pOut,
                            std::string* pError)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped; ec
    // tells that apart from a folder without catalogues, which is no error.
    for (const auto& item : std::filesystem::directory_iterator(sDir, ec))
    {
        if (item.path().extension() == ".txt")
        {
            files.push_back(item.path());
        }
    }
    if (ec)
    {
        *pError = "cannot read the catalogue folder " + sDir;
        return false;
    }
    // Directory order is unspecified; sorting keeps the order of entries, and so which row counts
    // as the first of a duplicate, the same on each build.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        // An empty catalogue passes: copying nothing sets the fail bit of text, not of file. A
        // file that did not open is never parsed, and the test below keeps the parser's own
        // message from being overwritten.
        if (!file || !MkCatalogue_Parse(text.str(), path.filename().string(), pOut, pError))
        {
            if (!file)
            {
                *pError = "cannot read " + path.string();
            }
            return false;
        }
    }
    return true;
}

bool MkCatalogue_CheckUnique(const std::vector<MkCatalogue_tEntry>& entries, std::string* pError)
{
    // Kind and number form the key, so clip 5 and bank 5 can coexist. The pointers refer into
    // entries, which stays unchanged meanwhile.
    std::map<std::pair<int, int>, const MkCatalogue_tEntry*> seen;
    for (const MkCatalogue_tEntry& entry : entries)
    {
        // emplace keeps the row already there, so on a clash it->second is the earlier one.
        const auto [it, bNew] =
            seen.emplace(std::make_pair(int(entry.eKind), entry.iNumber), &entry);
        if (!bNew)
        {
            *pError = entry.sWhere + ": " + (entry.eKind == MKCATALOGUE_BANK ? "bank " : "clip ") +
                      std::to_string(entry.iNumber) + " is already given at " + it->second->sWhere;
            return false;
        }
    }
    return true;
}

// Dialog sources to "dialogs.bin" and "tickers.bin".

#include "tools/mkdisc/movie/DialogCompile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/movie/DMVFile.h"
#include "src/movie/Dialog.h"
#include "src/movie/DialogFile.h"

namespace
{

// The file being written: its name list and records.
struct _tOut
{
    // A name's position here, counted from 1, is the number the records hold, so entries are only
    // ever appended.
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> records;

    // Gives the number of a name, adding it on first use. Asking for A, B, A answers 1, 2, 1; 0 is
    // never handed out.
    int Name(const std::string& s)
    {
        auto it = std::find(names.begin(), names.end(), s);
        if (it != names.end())
            return int(it - names.begin()) + 1;
        names.push_back(s);
        return int(names.size());
    }
    // Lays the file out as a 12-byte header, one offset per record, the records, then the
    // zero-terminated names. Offsets count from the start of the file: two records of 10 and 6
    // bytes start at 20 and 30, and the names at 36.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> b;
        const auto put32 = [&](uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                b.push_back(uint8_t(v >> (8 * i)));
        };
        uint32_t at = uint32_t(12 + 4 * records.size());
        std::vector<uint32_t> offsets;
        for (const std::vector<uint8_t>& r : records)
        {
            offsets.push_back(at);
            at += uint32_t(r.size());
        }
        put32(0x474C4444);  // "DDLG"
        put32(uint32_t(records.size()));
        // After the loop this is the end of the last record, which is where the names begin.
        put32(at);
        for (uint32_t o : offsets)
            put32(o);
        for (const std::vector<uint8_t>& r : records)
            b.insert(b.end(), r.begin(), r.end());
        for (const std::string& n : names)
        {
            b.insert(b.end(), n.begin(), n.end());
            b.push_back(0);
        }
        // An empty name closes the list.
        b.push_back(0);
        return b;
    }
};

// Low byte first, like put32: 258 becomes 2, 1.
void _Put16(std::vector<uint8_t>* b, int v)
{
    b->push_back(uint8_t(v));
    b->push_back(uint8_t(v >> 8));
}

// Splits a line into words; a "quoted text" is one word (with \n and \" escapes). Answers false
// for an unterminated quote.
bool _Words(const std::string& line, std::vector<std::string>* pWords)
{
    pWords->clear();
    size_t i = 0;
    while (i < line.size())
    {
        if (line[i] == ' ' || line[i] == '\t')
        {
            ++i;
            continue;
        }
        // A comment needs a space or the line's end after the #, and starts only where a word
        // could; "#x" is an ordinary word, and a # inside quotes is text.
        if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' '))
            break;
        std::string w;
        if (line[i] == '"')
        {
            // The opening quote stays on the word as a mark, so Line can tell quoted text from a
            // bare word, and an empty text is still not an empty word.
            w = "\"";
            for (++i;; ++i)
            {
                if (i >= line.size())
                    return false;
                if (line[i] == '"')
                    break;
                // An escaped n is a newline; any other escaped character stands for itself. A
                // backslash ending the line escapes nothing, and the quote is then reported as
                // unterminated.
                if (line[i] == '\\' && i + 1 < line.size())
                {
                    ++i;
                    w += line[i] == 'n' ? '\n' : line[i];
                    continue;
                }
                w += line[i];
            }
            ++i;
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                w += line[i++];
        }
        pWords->push_back(w);
    }
    return true;
}

struct _tCompiler
{
    _tOut dialogs, tickers;
    std::vector<uint8_t>* pOpen = nullptr;  // the record being written
    // Chooses which line rules apply; it has meaning only while pOpen is set.
    bool bTicker = false;
    std::string sError;

    bool Fail(const std::string& sFile, int iLine, const std::string& s)
    {
        sError = sFile + ":" + std::to_string(iLine) + ": " + s;
        return false;
    }
    // Ends the open record with its end token. With nothing open it does nothing, so it can be
    // called before each new record and again at the end of a source.
    void Close()
    {
        if (pOpen != nullptr)
            pOpen->push_back(DIALOG_TOKEN_End);
        pOpen = nullptr;
    }
    // A name the program must know, or the game could not find what it names.
    bool Known(const std::string& s)
    {
        return DMV_ResolveSymbol2(s.c_str()) != 0;
    }
    // Handles one line of words, which must not be empty. A dialog or ticker line starts a record
    // and the other lines append to it; false leaves the reason in sError.
    bool Line(const std::string& sFile, int n, const std::vector<std::string>& w)
    {
        static const char* const apTypes[][2] = {{"help", "dialog_help"},
                                                 {"choice", "dialog_choice"},
                                                 {"vmu", "dialog_vmu"},
                                                 {"default", "dialog_default"},
                                                 {"net", "dialog_net"}};
        // Accepts word i only if it is quoted and the last on the line, and strips the quote mark.
        // pText is untouched on failure.
        const auto text = [&](size_t i, std::string* pText)
        {
            if (w.size() != i + 1 || w[i].empty() || w[i][0] != '"')
                return false;
            *pText = w[i].substr(1);
            return true;
        };
        // A quoted "A" fails here, since its mark makes it two characters long.
        const auto letter = [&](const std::string& s)
        { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z'; };
        std::string sText;
        if (w[0] == "dialog")
        {
            Close();
            if (w.size() != 3)
                return Fail(sFile, n, "dialog NAME TYPE");
            const char* pType = nullptr;
            for (const auto& t : apTypes)
                if (w[2] == t[0])
                    pType = t[1];
            if (pType == nullptr)
                return Fail(sFile, n, "unknown dialog type \"" + w[2] + "\"");
            if (!Known(w[1]))
                return Fail(sFile, n, "unknown name \"" + w[1] + "\"");
            dialogs.records.emplace_back();
            // Taken afresh after emplace_back, which may move the records and invalidate older
            // pointers into the list.
            pOpen = &dialogs.records.back();
            bTicker = false;
            // The record head is two name numbers, the dialog's and its type's. The first dialog
            // writes 1 and 2; a second one of the same type writes 3 and 2.
            _Put16(pOpen, dialogs.Name(w[1]));
            _Put16(pOpen, dialogs.Name(pType));
            return true;
        }
        if (w[0] == "ticker")
        {
            Close();
            if (w.size() != 2)
                return Fail(sFile, n, "ticker SCREEN");
            if (!Known(w[1]))
                return Fail(sFile, n, "unknown name \"" + w[1] + "\"");
            // Tickers go to their own output, with name numbers counted separately from those of
            // the dialogs.
            tickers.records.emplace_back();
            pOpen = &tickers.records.back();
            bTicker = true;
            _Put16(pOpen, tickers.Name(w[1]));
            // A ticker has no type; 0, which is no name's number, keeps the head at four bytes.
            _Put16(pOpen, 0);
            return true;
        }
        if (pOpen == nullptr)
            return Fail(sFile, n, "\"" + w[0] + "\" outside a dialog or ticker");
        if (bTicker)
        {
            const bool bTitle = w[0] == "title" && text(1, &sText);
            const bool bHint = w[0] == "hint" && w.size() == 3 && letter(w[1]) && text(2, &sText);
            if (!bTitle && !bHint)
                return Fail(sFile, n, "a ticker holds title \"TEXT\" and hint LETTER \"TEXT\"");
            // A title is stored as command T. Title "Hi" gives the command token, T, 0, then H, i
            // and the closing 0 added below.
            pOpen->insert(pOpen->end(), {DIALOG_TOKEN_Command, uint8_t(bTitle ? 'T' : w[1][0]), 0});
        }
        else if (w[0] == "center" || w[0] == "left")
        {
            if (w.size() != 1)
                return Fail(sFile, n, w[0] + " takes nothing");
            // Alignment and font lines carry a name number instead of text, so they return before
            // the text is appended.
            pOpen->push_back(DIALOG_TOKEN_Align);
            _Put16(pOpen, dialogs.Name(w[0] == "center" ? "JustifyCenter" : "JustifyLeft"));
            return true;
        }
        else if (w[0] == "font")
        {
            if (w.size() != 2 || !Known(w[1]))
                return Fail(sFile, n, "font NAME (a font the program knows)");
            pOpen->push_back(DIALOG_TOKEN_Font);
            _Put16(pOpen, dialogs.Name(w[1]));
            return true;
        }
        else if (w[0] == "row")
        {
            if (w.size() != 3 || !letter(w[1]) || !text(2, &sText))
                return Fail(sFile, n, "row LETTER \"TEXT\"");
            pOpen->insert(pOpen->end(),
                          {DIALOG_TOKEN_Command, uint8_t(w[1][0]), DIALOG_TOKEN_Text});
        }
        else
            return Fail(sFile, n, "unknown line \"" + w[0] + "\"");
        // Counted after escapes are resolved, so \n is one character. The limit leaves room for
        // the closing zero. The command bytes are already in the record, but a failure abandons
        // the whole compile.
        if (sText.size() >= DIALOG_TEXT_MAX)
            return Fail(sFile, n, "text longer than " + std::to_string(DIALOG_TEXT_MAX - 1));
        pOpen->insert(pOpen->end(), sText.begin(), sText.end());
        pOpen->push_back(0);
        return true;
    }
};

}  // namespace

MkDialog_tResult MkDialog_Compile(const std::vector<std::pair<std::string, std::string>>& sources)
{
    // One compiler serves all sources, so records gather in source order and a name used in two
    // files keeps one number.
    _tCompiler c;
    MkDialog_tResult r;
    for (const auto& [sFile, sText] : sources)
    {
        std::istringstream in(sText);
        std::string line;
        std::vector<std::string> words;
        for (int n = 1; std::getline(in, line); ++n)
        {
            // The first error ends the compile, with both outputs still empty.
            if (!_Words(line, &words))
            {
                r.sError = sFile + ":" + std::to_string(n) + ": unterminated text";
                return r;
            }
            if (!words.empty() && !c.Line(sFile, n, words))
            {
                r.sError = c.sError;
                return r;
            }
        }
        // A record cannot run on into the next source; each file must open its own.
        c.Close();
    }
    // Checked once all sources are read, since any of them may add names.
    if (int(c.dialogs.names.size()) > DIALOG_kDialogSymbols ||
        int(c.tickers.names.size()) > DIALOG_kTickerSymbols)
    {
        r.sError = "more names than the game's tables hold";
        return r;
    }
    r.dialogs = c.dialogs.Bytes();
    r.tickers = c.tickers.Bytes();
    return r;
}

MkDialog_tResult MkDialog_CompileFolder(const std::string& sFolder)
{
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and ends in the "no dialog sources" error.
    for (const auto& e : std::filesystem::directory_iterator(sFolder, ec))
        if (e.path().extension() == ".dlg")
            paths.push_back(e.path().string());
    // Directory order is unspecified, and source order decides both record order and name numbers;
    // sorting makes the output repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> sources;
    for (const std::string& p : paths)
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        // Only the file name is passed on, so error messages show no folder.
        sources.emplace_back(std::filesystem::path(p).filename().string(), ss.str());
    }
    if (sources.empty())
    {
        MkDialog_tResult r;
        r.sError = sFolder + ": no dialog sources";
        return r;
    }
    return MkDialog_Compile(sources);
}

std::string MkDialog_SampleFolder()
{
    // The folder is fixed when the program is built.
    return std::string(MKMOVIE_SOURCE_DIR) + "/dialogs";
}

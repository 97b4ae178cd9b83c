/*
 * Parses input scripts made of "tick N:" lines and plays them back tick by tick. Loading turns the
 * text into _Line records, checking syntax, tick order and whether each port has a controller, so
 * playback needs no checks of its own. Two independent scripts exist: _script acts directly on the
 * virtual controllers through PadScript_StartTick, while _virtual only keeps the resulting port
 * states, which PadScript_VirtualAt copies out for the host's virtual gamepads. Both use the same
 * parser and the same _Start, which fixes the controller tick that counts as the script's tick 0.
 * Playback only moves forward.
 */
#include "platform/pad/PadScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/pad/Pad.h"
#include "platform/pad/PadDevice.h"
#include "platform/pad/PadInternal.h"

namespace
{

// Applies to scripts read from a file, not to text passed in directly. The error message in
// _ReadScriptFile spells out the same size and has to change with it.
constexpr size_t _MAX_SCRIPT_BYTES = 16u << 20;

enum _PortAction
{
    _ACTION_SET,     // set the input of an attached controller
    _ACTION_ATTACH,  // plug in, then set the input
    _ACTION_DETACH,
};

// One port's part of a line. The input is the port's whole new state, not a change to the old one:
// buttons the line does not name are released and sticks it does not name are centred.
struct _PortStep
{
    int iPort = 0;
    _PortAction action = _ACTION_SET;
    PadKind kind = PAD_KIND_FULL;
    PadInput input;
};

// The steps keep their written order, at most one for each port. A line without steps stands for a
// blank or comment line and is not stored.
struct _Line
{
    uint32_t uTick = 0;
    std::vector<_PortStep> steps;
};

// The loaded script; replaced whole by a successful load, cleared by PadDev_Reset.
struct _Script
{
    bool bActive = false;
    std::vector<_Line> lines;
    size_t uNext = 0;    // first line not applied yet
    uint32_t uBase = 0;  // the controllers' tick that is the script's tick 0
    // The ports as the script has left them (kept for the virtual gamepads only).
    bool abAttached[PAD_PORTS] = {};
    PadInput aInput[PAD_PORTS];
};

// Played straight on the controllers through the PadDev_ calls.
_Script _script;
_Script _virtual;  // played on the host's virtual gamepads

struct _ButtonName
{
    const char* pszName;
    uint16_t uButton;
};

constexpr _ButtonName _aButtonNames[] = {
    {"UP", PAD_UP},
    {"DOWN", PAD_DOWN},
    {"LEFT", PAD_LEFT},
    {"RIGHT", PAD_RIGHT},
    {"TRIANGLE", PAD_TRIANGLE},
    {"CIRCLE", PAD_CIRCLE},
    {"CROSS", PAD_CROSS},
    {"SQUARE", PAD_SQUARE},
    {"L1", PAD_L1},
    {"R1", PAD_R1},
    {"L2", PAD_L2},
    {"R2", PAD_R2},
    {"L3", PAD_L3},
    {"R3", PAD_R3},
    {"START", PAD_START},
    {"SELECT", PAD_SELECT},
};
// One name for each of the 16 bits of the button word.
static_assert(std::size(_aButtonNames) == 16);

// Folds only the ASCII letters, by hand, so the result does not depend on the locale.
bool _EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
    {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The int result leaves room for -1 beside every 16-bit value; LEFT, 0x8000, stays positive in it.
int _FindButton(std::string_view name)
{
    for (const _ButtonName& b : _aButtonNames)
        if (_EqualsNoCase(name, b.pszName))
            return b.uButton;
    return -1;
}

bool _ParseReal(std::string_view text, double* value)
{
    if (text.empty())
        return false;
    // std::from_chars does not accept a leading plus, so it is stepped over to let "+0.5" be
    // written like "-0.5".
    const char* first = text.data();
    if (*first == '+')
        first++;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), *value);
    // The number must use up the whole text, so "0.5x" fails. from_chars also reads "inf" and
    // "nan"; these are refused here because a NaN would slip through the callers' range
    // comparisons.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(*value);
}

bool _ParseTick(std::string_view text, uint32_t* tick)
{
    if (text.empty())
        return false;
    // Parsing into an unsigned type refuses a minus sign, and a number above 4294967295 comes back
    // as an error instead of wrapping.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *tick);
    return ec == std::errc() && end == text.data() + text.size();
}

// The words are views into `line`, so its text must outlive them. A carriage return counts as a
// blank, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> _SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            i++;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Parses one port clause's item into `step`; answers an error text or "" when good.
std::string _ParseItem(std::string_view word, _PortStep* step, uint16_t* seen)
{
    size_t eq = word.find('=');
    std::string_view key = word.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : word.substr(eq + 1);
    // Kept apart from the value because "CROSS" and "CROSS=" differ: the first means full
    // pressure, the second has an empty value and is an error.
    bool hasValue = eq != std::string_view::npos;

    if (_EqualsNoCase(key, "attach"))
    {
        step->action = _ACTION_ATTACH;
        if (!hasValue || _EqualsNoCase(value, "full"))
            step->kind = PAD_KIND_FULL;
        else if (_EqualsNoCase(value, "analog"))
            step->kind = PAD_KIND_ANALOG;
        else if (_EqualsNoCase(value, "digital"))
            step->kind = PAD_KIND_DIGITAL;
        else
            return "unknown controller kind '" + std::string(value) + "' (full, analog or digital)";
        return "";
    }
    if (_EqualsNoCase(key, "detach"))
    {
        if (hasValue)
            return "detach takes no value";
        step->action = _ACTION_DETACH;
        return "";
    }
    uint8_t* axis = nullptr;
    if (_EqualsNoCase(key, "lx"))
        axis = &step->input.lx;
    else if (_EqualsNoCase(key, "ly"))
        axis = &step->input.ly;
    else if (_EqualsNoCase(key, "rx"))
        axis = &step->input.rx;
    else if (_EqualsNoCase(key, "ry"))
        axis = &step->input.ry;
    if (axis)
    {
        // The scale is 127 on both sides of the centre: -1 gives 1, 0 gives 128, 0.5 gives 192 and
        // 1 gives 255. A missing value fails in _ParseReal. Sticks are not entered in `seen`, so a
        // later value for the same axis replaces the earlier one.
        double v = 0;
        if (!_ParseReal(value, &v) || v < -1.0 || v > 1.0)
            return "stick value '" + std::string(word) + "' is not a number from -1 to 1";
        *axis = static_cast<uint8_t>(128 + std::lround(v * 127.0));
        return "";
    }
    int button = _FindButton(key);
    if (button < 0)
        return "unknown button '" + std::string(key) + "'";
    if (*seen & button)
        return "button '" + std::string(key) + "' given twice";
    *seen |= static_cast<uint16_t>(button);
    uint8_t pressure = 255;
    if (hasValue)
    {
        double p = 0;
        if (!_ParseReal(value, &p) || p <= 0.0 || p > 1.0)
            return "pressure '" + std::string(word) + "' is not a number above 0 and up to 1";
        // Rounding could turn a tiny pressure into 0, so a held button is given at least 1: 0.001
        // becomes 1, 0.5 becomes 128.
        pressure = static_cast<uint8_t>(std::max(1L, std::lround(p * 255.0)));
    }
    PadInput_Press(&step->input, static_cast<uint16_t>(button), pressure);
    return "";
}

// Parses one line (comment already removed) into `out`. `attached` tracks the ports'
// controllers through the script. Answers an error text or "".
std::string _ParseLine(std::string_view text, bool attached[PAD_PORTS], bool haveTick,
                       uint32_t lastTick, _Line* out)
{
    std::vector<std::string_view> words = _SplitWords(text);
    // Success without any step; the caller recognises a blank line by that and leaves the last
    // tick as it was.
    if (words.empty())
        return "";
    // "tick N:" may be written with or without spaces around the colon.
    size_t colon = text.find(':');
    // Without a colon this takes in the whole line, so a missing "tick" or number is reported
    // before the missing colon is.
    std::vector<std::string_view> head = _SplitWords(text.substr(0, colon));
    if (head.empty() || !_EqualsNoCase(head[0], "tick"))
        return "expected 'tick N:' at the start of the line";
    if (head.size() < 2)
        return "expected a tick number after 'tick'";
    if (colon == std::string_view::npos || head.size() > 2)
        return "expected ':' after the tick number";
    if (!_ParseTick(head[1], &out->uTick))
        return "bad tick number '" + std::string(head[1]) + "'";
    // Ticks must strictly increase, because playback walks the lines in order and stops at the
    // first one not yet due. The first stored line has nothing to compare with, so it may be tick
    // 0.
    if (haveTick && out->uTick <= lastTick)
        return "tick " + std::to_string(out->uTick) + " does not come after tick " +
               std::to_string(lastTick);
    words = _SplitWords(text.substr(colon + 1));
    if (words.empty())
        return "expected at least one port after 'tick " + std::to_string(out->uTick) + ":'";
    uint16_t seen = 0;
    bool named[PAD_PORTS] = {};
    for (size_t i = 0; i < words.size(); i++)
    {
        std::string_view w = words[i];
        if (w.size() == 5 && _EqualsNoCase(w.substr(0, 4), "port"))
        {
            // Any other character gives a number outside the range: "portx" yields 72 and is
            // reported as an unknown port.
            int port = w[4] - '0';
            if (port < 0 || port >= PAD_PORTS)
                return "unknown port '" + std::string(w) + "' (port0 or port1)";
            if (named[port])
                return "port" + std::to_string(port) + " given twice";
            named[port] = true;
            out->steps.push_back(_PortStep{});
            out->steps.back().iPort = port;
            // Duplicate buttons are counted per port, so both ports may hold the same button on
            // one line.
            seen = 0;
            continue;
        }
        if (out->steps.empty())
            return "expected 'port0' or 'port1' before '" + std::string(w) + "'";
        _PortStep* step = &out->steps.back();
        // The action before the item shows whether this word is the one that changed it. The
        // attachment tracking below then runs once per port clause, and a switch between attach
        // and detach is caught as a conflict.
        _PortAction before = step->action;
        std::string error = _ParseItem(w, step, &seen);
        if (!error.empty())
            return error;
        if (before != _ACTION_SET && step->action != before)
            return "port" + std::to_string(step->iPort) + ": attach and detach together";
        if (step->action == _ACTION_ATTACH && before == _ACTION_SET)
        {
            if (attached[step->iPort])
                return "port" + std::to_string(step->iPort) + " is already attached";
            attached[step->iPort] = true;
        }
        if (step->action == _ACTION_DETACH && before == _ACTION_SET)
        {
            if (!attached[step->iPort])
                return "port" + std::to_string(step->iPort) + " has no controller to detach";
            attached[step->iPort] = false;
        }
    }
    // Checked only after the whole line is read, because the items of a port may come in any
    // order: "port0 CROSS attach" is as good as "port0 attach CROSS". A bare "port0" passes when a
    // controller is there and releases everything it holds.
    for (const _PortStep& step : out->steps)
    {
        if (step.action == _ACTION_SET && !attached[step.iPort])
            return "port" + std::to_string(step.iPort) + " has no controller attached";
        if (step.action == _ACTION_DETACH &&
            (step.input.buttons || step.input.lx != 128 || step.input.ly != 128 ||
             step.input.rx != 128 || step.input.ry != 128))
            return "port" + std::to_string(step.iPort) + ": a detached controller holds nothing";
    }
    return "";
}

}  // namespace

namespace
{

// Parses a whole script into `lines`; on failure sets *error to "NAME:LINE: what is wrong".
bool _ParseScript(const char* name, const std::string& text, std::vector<_Line>* lines,
                  std::string* error)
{
    // A script starts with both ports empty, so it must attach a controller before it can give
    // that port any input.
    bool attached[PAD_PORTS] = {};
    uint32_t lastTick = 0;
    size_t lineNumber = 0;
    size_t pos = 0;
    // The equality lets a last line without a newline be handled like the others. Text ending in a
    // newline gives one more empty line, which adds nothing.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        lineNumber++;
        pos = end + 1;
        size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        _Line parsed;
        // `attached` carries over from line to line, which is how a detach is checked against an
        // attach made many lines earlier.
        std::string problem = _ParseLine(line, attached, !lines->empty(), lastTick, &parsed);
        if (!problem.empty())
        {
            if (error)
                *error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        if (!parsed.steps.empty())
        {
            lastTick = parsed.uTick;
            lines->push_back(std::move(parsed));
        }
    }
    return true;
}

bool _ReadScriptFile(const char* path, std::string* text, std::string* error)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        if (error)
            *error = std::string(path) + ": cannot open the input script";
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        // Tested before appending, so the text never grows past the limit.
        if (text->size() + got > _MAX_SCRIPT_BYTES)
        {
            tooLarge = true;
            break;
        }
        text->append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; the error flag tells them apart and has to
    // be read before the file is closed.
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError)
    {
        if (error)
            *error = std::string(path) + (tooLarge ? ": input script larger than 16 MiB"
                                                   : ": cannot read the input script");
        return false;
    }
    return true;
}

// Once tick 0 has begun, the current tick's start may already be over, so the script begins with
// the next one: loaded during tick 41, its tick 0 is the controllers' tick 42. Before the first
// poll the two counts are the same.
void _Start(_Script* script, std::vector<_Line> lines)
{
    *script = _Script{};
    script->bActive = true;
    script->lines = std::move(lines);
    script->uBase = PadLib_HasStarted() ? PadDev_GetTick() + 1 : 0;
}

}  // namespace

bool Pad_LoadScriptText(const char* name, const std::string& text, std::string* error)
{
    // Parsed into a local list first, so a script with an error leaves the one already playing
    // untouched.
    std::vector<_Line> lines;
    if (!_ParseScript(name, text, &lines, error))
        return false;
    _Start(&_script, std::move(lines));
    return true;
}

bool Pad_LoadScript(const char* path, std::string* error)
{
    std::string text;
    // The path doubles as the script's name, so parse errors point to the file and line.
    return _ReadScriptFile(path, &text, error) && Pad_LoadScriptText(path, text, error);
}

bool Pad_LoadVirtualPadScriptText(const char* name, const std::string& text, std::string* error)
{
    std::vector<_Line> lines;
    if (!_ParseScript(name, text, &lines, error))
        return false;
    _Start(&_virtual, std::move(lines));
    return true;
}

bool Pad_LoadVirtualPadScript(const char* path, std::string* error)
{
    std::string text;
    return _ReadScriptFile(path, &text, error) && Pad_LoadVirtualPadScriptText(path, text, error);
}

void PadScript_Reset()
{
    _script = _Script{};
    _virtual = _Script{};
}

bool PadScript_IsActive()
{
    // Stays true after the last line has been played, so the script keeps its hold on the ports
    // until a reset.
    return _script.bActive;
}

void PadScript_StartTick(uint32_t tick)
{
    if (tick < _script.uBase)
        return;
    tick -= _script.uBase;
    // Applies every line that is due, not just one with exactly this tick, so lines are caught up
    // in order if ticks were passed over. Between lines nothing is sent, and the controllers keep
    // the input they were last given.
    while (_script.uNext < _script.lines.size() && _script.lines[_script.uNext].uTick <= tick)
    {
        for (const _PortStep& step : _script.lines[_script.uNext].steps)
        {
            if (step.action == _ACTION_DETACH)
            {
                PadDev_Detach(step.iPort);
                continue;
            }
            // Plugging in comes before the input, which is meant for the new controller.
            if (step.action == _ACTION_ATTACH)
                PadDev_Attach(step.iPort, step.kind);
            PadDev_SetInput(step.iPort, step.input);
        }
        _script.uNext++;
    }
}

bool PadScript_HasVirtual()
{
    return _virtual.bActive;
}

void PadScript_VirtualAt(uint32_t tick, bool attached[PAD_PORTS], PadInput input[PAD_PORTS])
{
    if (tick >= _virtual.uBase)
    {
        tick -= _virtual.uBase;
        while (_virtual.uNext < _virtual.lines.size() &&
               _virtual.lines[_virtual.uNext].uTick <= tick)
        {
            for (const _PortStep& step : _virtual.lines[_virtual.uNext].steps)
            {
                // Only the net state is kept, so of several lines due at once the last one for a
                // port counts. The controller kind is not used on this path. A detach step holds
                // nothing, as the parser made sure, so storing its input also clears the port.
                _virtual.abAttached[step.iPort] = step.action != _ACTION_DETACH;
                _virtual.aInput[step.iPort] = step.input;
            }
            _virtual.uNext++;
        }
    }
    // Copied out on every call, including before the script's tick 0, when both ports still read
    // as unplugged.
    for (int port = 0; port < PAD_PORTS; port++)
    {
        attached[port] = _virtual.abAttached[port];
        input[port] = _virtual.aInput[port];
    }
}

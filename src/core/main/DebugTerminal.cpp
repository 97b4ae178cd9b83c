/*
 * Keeps a grid of character cells with a cursor, edits it one character at a time and draws it as
 * text rows. Printing goes through RsTerminalPrintChar, which wraps, scrolls and completes command
 * names from the terminal's own copy of the command table. The keyboard poll is separate: it hands
 * bytes to the skeleton's keyboard handler and doesn't touch the grid itself.
 */
#include "src/core/main/DebugTerminal.h"

#include <cstdarg>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "platform/cdvd/FileIo.h"
#include "platform/rw/RtCharset.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"

namespace
{

constexpr RwChar _BACKSPACE = 8;
constexpr RwChar _TAB = 9;
constexpr RwChar _DELETE = 127;
constexpr RwInt32 _TAB_STOP = 8;
constexpr RwInt32 _BLINK_WAIT = 10;
constexpr size_t _PRINTF_BYTES = 512;
// sceIoctl request: is the no-wait read still running? Answers 1 while it is.
constexpr int _IOCTL_READ_STATUS = 1;

struct _CommandSpec
{
    const char* name;
    RsTerminalCommandFunction fp;
};

// A new command needs only a row here, as the count and each terminal's copy follow. Order matters
// to tab completion, which takes the first match.
constexpr _CommandSpec _aCommands[] = {
    {"help", terminal_help},
    {"quit", terminal_quit},
};
constexpr RwInt32 _NUM_COMMANDS = static_cast<RwInt32>(std::size(_aCommands));

// The keyboard pipe's read in flight. Cleared at start; one byte at a time.
struct _KeyboardPipe
{
    bool bReading = false;
    int iResult = 0;  // bytes the last read delivered
    unsigned char byte = 0;
};

_KeyboardPipe _pipe;

// There is no bounds check: callers must keep x and y inside the grid.
RwChar* _Cell(RsTerminal* t, RwInt32 x, RwInt32 y)
{
    return &t->screen[y * t->width + x];
}

// Rows move up from the top down, so each is copied before it is overwritten. With height 4 and
// one locked line, row 2 goes to 1, row 3 to 2, and row 3 is cleared.
void _Scroll(RsTerminal* t)
{
    for (RwInt32 y = t->lockedLines; y + 1 < t->height; y++)
        std::memcpy(_Cell(t, 0, y), _Cell(t, 0, y + 1), static_cast<size_t>(t->width));
    std::memset(_Cell(t, 0, t->height - 1), 0, static_cast<size_t>(t->width));
}

void _NewLine(RsTerminal* t)
{
    t->cursorX = 0;
    t->cursorY++;
    while (t->cursorY >= t->height)
    {
        _Scroll(t);
        t->cursorY--;
    }
}

// Completes the word before the cursor to the first command it begins; false when nothing
// completes (an empty word completes nothing).
bool _TabComplete(RsTerminal* t)
{
    // Works on the cursor's row only. With "he" typed at column 0, start is 0 and length 2, "help"
    // matches, and the cursor ends at column 4.
    RwChar* row = _Cell(t, 0, t->cursorY);
    RwInt32 end = 0;
    while (end < t->cursorX && row[end] != 0)
        end++;
    RwInt32 start = end;
    while (start > 0 && row[start - 1] != ' ')
        start--;
    RwInt32 length = end - start;
    if (length == 0)
        return false;
    for (RwInt32 i = 0; i < t->numCommands; i++)
    {
        const RwChar* name = t->commands[i].command;
        if (std::strncmp(name, row + start, static_cast<size_t>(length)) != 0)
            continue;
        RwInt32 x = start;
        for (const RwChar* c = name; *c && x < t->width; c++)
            row[x++] = *c;
        // Ends the completed word by clearing the cell after it; a name that reaches the right
        // edge has no such cell and the cursor stays on the last column.
        if (x < t->width)
            row[x] = 0;
        t->cursorX = x < t->width ? x : t->width - 1;
        return true;
    }
    return false;
}

// The count may be smaller than the table, which lets a half-built copy be released.
void _FreeCommands(RsTerminalCommandDictionaryEntry* commands, RwInt32 count)
{
    if (!commands)
        return;
    for (RwInt32 i = 0; i < count; i++)
        RwFree(const_cast<RwChar*>(commands[i].command));
    RwFree(commands);
}

RsTerminalCommandDictionaryEntry* _CopyCommands()
{
    auto* commands = static_cast<RsTerminalCommandDictionaryEntry*>(
        RwMalloc(sizeof(RsTerminalCommandDictionaryEntry) * (_NUM_COMMANDS + 1)));
    if (!commands)
        return nullptr;
    // Clearing the extra entry makes it the null end mark.
    std::memset(commands, 0, sizeof(RsTerminalCommandDictionaryEntry) * (_NUM_COMMANDS + 1));
    for (RwInt32 i = 0; i < _NUM_COMMANDS; i++)
    {
        size_t bytes = std::strlen(_aCommands[i].name) + 1;
        auto* name = static_cast<RwChar*>(RwMalloc(bytes));
        if (!name)
        {
            // Entries before i own their names; entry i has none yet.
            _FreeCommands(commands, i);
            return nullptr;
        }
        std::memcpy(name, _aCommands[i].name, bytes);
        commands[i].command = name;
        commands[i].fp = _aCommands[i].fp;
    }
    return commands;
}

}  // namespace

RsTerminal* RsTerminalCreate(RwInt32 width, RwInt32 height, const RwRGBA* foreground,
                             const RwRGBA* background, RsTerminalDisplayCallBack display,
                             void* displayData)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    size_t screenBytes = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Record and cells share one block, so a single RwFree releases both.
    auto* t = static_cast<RsTerminal*>(RwMalloc(sizeof(RsTerminal) + screenBytes));
    if (!t)
        return nullptr;
    std::memset(t, 0, sizeof(RsTerminal));
    t->state = RSTERMINALSTATEOFF;
    t->blinkCount = 0;
    t->blinkWait = _BLINK_WAIT;
    t->cursorX = 0;
    // Starting on the bottom row makes the first line break scroll, so text builds upwards.
    t->cursorY = height - 1;
    t->width = width;
    t->height = height;
    t->lockedLines = 0;
    // Places the whole terminal just above the raster: 20 rows start at -280 and the last is at
    // -14.
    t->position = -RSTERMINAL_CELL_HEIGHT * height;
    t->display = display ? display : RsTerminalRender;
    t->displayData = displayData;
    t->screen = reinterpret_cast<RwChar*>(t + 1);
    std::memset(t->screen, 0, screenBytes);
    t->font = RtCharsetCreate(foreground, background);
    if (!t->font)
    {
        RwFree(t);
        return nullptr;
    }
    t->commands = _CopyCommands();
    if (!t->commands)
    {
        RtCharsetDestroy(t->font);
        RwFree(t);
        return nullptr;
    }
    t->numCommands = _NUM_COMMANDS;
    return t;
}

void RsTerminalDestroy(RsTerminal* terminal)
{
    if (!terminal)
        return;
    if (terminal->history)
        RwFree(terminal->history);
    if (terminal->font)
        RtCharsetDestroy(terminal->font);
    _FreeCommands(terminal->commands, terminal->numCommands);
    RwFree(terminal);
}

void RsTerminalPrintf(RsTerminal* terminal, const RwChar* format, ...)
{
    RwChar text[_PRINTF_BYTES];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    for (const RwChar* c = text; *c; c++)
        RsTerminalPrintChar(terminal, *c);
}

void RsTerminalPrintChar(RsTerminal* t, RwChar character)
{
    if (!t)
        return;
    switch (character)
    {
    case _BACKSPACE:
        // At column 0 the cell is cleared but the cursor doesn't climb to the row above.
        if (t->cursorX > 0)
            t->cursorX--;
        *_Cell(t, t->cursorX, t->cursorY) = 0;
        break;
    case _DELETE: break;
    case _TAB:
        if (!_TabComplete(t))
        {
            // Goes to the next multiple of 8, so column 5 moves to 8 and column 8 to 16. Past the
            // right edge it returns to column 0 of the same row.
            t->cursorX = (t->cursorX / _TAB_STOP + 1) * _TAB_STOP;
            if (t->cursorX >= t->width)
                t->cursorX = 0;
        }
        break;
    // Either character ends the line, so the pair of them moves down two rows.
    case '\r':
    case '\n':
        *_Cell(t, t->cursorX, t->cursorY) = 0;
        _NewLine(t);
        break;
    default:
        *_Cell(t, t->cursorX, t->cursorY) = character;
        t->cursorX++;
        // Wrapping as soon as the last column is filled keeps the cursor inside the grid for the
        // next character.
        if (t->cursorX >= t->width)
            _NewLine(t);
        break;
    }
}

RwInt32 RsTerminalRender(RsTerminal* t)
{
    if (!t)
        return 0;
    RwInt32 rasterWidth = 0;
    if (RwCamera* camera = RwCameraGetCurrentCamera())
        if (RwRaster* raster = RwCameraGetRaster(camera))
            rasterWidth = RwRasterGetWidth(raster);
    // A 640 pixel raster and 60 columns give (640 - 480) / 2 = 80.
    const RwInt32 x = (rasterWidth - t->width * RSTERMINAL_CELL_WIDTH) / 2;

    // Rows follow one another in memory without a terminator, so each is copied and ended here. A
    // terminal wider than 511 columns is drawn cut off.
    RwChar line[512];
    const RwInt32 columns = t->width < static_cast<RwInt32>(sizeof line)
                                ? t->width
                                : static_cast<RwInt32>(sizeof line) - 1;
    for (RwInt32 y = 0; y < t->height; y++)
    {
        std::memcpy(line, _Cell(t, 0, y), static_cast<size_t>(columns));
        line[columns] = 0;
        RtCharsetPrintBuffered(t->font, line, x, t->position + RSTERMINAL_CELL_HEIGHT * y, 0);
    }
    // With a wait of 10, the cursor is hidden for counts 1 to 5 and drawn for 6 to 11, then the
    // count restarts.
    t->blinkCount++;
    if (t->blinkCount > t->blinkWait / 2)
        RtCharsetPrintBuffered(t->font, "_", x + RSTERMINAL_CELL_WIDTH * t->cursorX,
                               t->position + RSTERMINAL_CELL_HEIGHT * t->cursorY, 0);
    if (t->blinkCount > t->blinkWait)
        t->blinkCount = 0;
    RtCharsetBufferFlush();
    return 1;
}

RwBool RsTerminalGetPixelSize(const RsTerminal* terminal, RwInt32* width, RwInt32* height)
{
    if (!terminal || !terminal->font)
    {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        return 0;
    }
    if (width)
        *width = terminal->width * RSTERMINAL_CELL_WIDTH;
    if (height)
        *height = terminal->height * RSTERMINAL_CELL_HEIGHT;
    return 1;
}

void terminal_help()
{
    RsTerminal* t = RsGlobal.terminal;
    if (!t)
        return;
    RwInt32 longest = 0;
    for (RwInt32 i = 0; i < t->numCommands; i++)
    {
        RwInt32 n = static_cast<RwInt32>(std::strlen(t->commands[i].command));
        if (n > longest)
            longest = n;
    }
    // Rounds up to a multiple of 4 that is greater than the longest name, leaving at least one
    // space: 4 gives 8, 7 gives 8, 8 gives 12.
    const RwInt32 column = (longest + 4) / 4 * 4;
    RwInt32 x = 0;
    for (RwInt32 i = 0; i < t->numCommands; i++)
    {
        // The test on x avoids an empty line when one column alone is too wide.
        if (x > 0 && x + column > t->width - 2)
        {
            RsTerminalPrintChar(t, '\n');
            x = 0;
        }
        RsTerminalPrintf(t, "%-*s", column, t->commands[i].command);
        x += column;
    }
    RsTerminalPrintChar(t, '\n');
}

void terminal_quit()
{
    RsEventHandler(rsQUITAPP, nullptr);
}

void SkyHandleKeyboard()
{
    const int fd = SkyState.keyboardHandle;
    if (fd < 0)
        return;
    // A byte is handed over on a later call than the one that started its read, and before the
    // next read reuses the buffer. The buffer outlives the call because a read still in flight
    // writes into it.
    if (_pipe.bReading)
    {
        if (sceIoctl(fd, _IOCTL_READ_STATUS, nullptr) == 1)
            return;
        if (_pipe.iResult == 1)
        {
            RsKeyStatus key{-1, _pipe.byte};
            RsKeyboardEventHandler(rsKEYDOWN, &key);
            RsKeyboardEventHandler(rsKEYUP, &key);
        }
    }
    _pipe.iResult = sceRead(fd, &_pipe.byte, 1);
    _pipe.bReading = true;
}

#pragma once
// The skeleton's development terminal: a width x height character console drawn with the kit's
// character set, with a small command dictionary and tab completion; and the poll of the
// development host's keyboard pipe. On a PC the pipe cannot be opened, so its descriptor stays
// negative and the poll does nothing; the terminal is created but neither fed nor drawn.

#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RtCharset;
struct RsTerminal;

enum RsTerminalState
{
    RSTERMINALSTATEOFF = 1,
    RSTERMINALSTATEACTIVE = 2,
    RSTERMINALSTATEDISPLAYONLY = 3,
};

using RsTerminalDisplayCallBack = RwInt32 (*)(RsTerminal* terminal);
using RsTerminalCommandFunction = void (*)();

struct RsTerminalCommandDictionaryEntry
{
    const RwChar* command;         // in the terminal's copy: its own duplicate of the name
    RsTerminalCommandFunction fp;  // null ends the dictionary
};

inline constexpr RwInt32 RSTERMINAL_CELL_WIDTH = 8;  // pixels
inline constexpr RwInt32 RSTERMINAL_CELL_HEIGHT = 14;

// Lives from RsTerminalCreate to RsTerminalDestroy. The screen (width x height cells, row by
// row; a cleared cell is 0) is allocated with the record, right after it.
struct RsTerminal
{
    RsTerminalState state;
    RwInt32 blinkCount;
    RwInt32 blinkWait;  // renders per cursor blink period
    RwInt32 cursorX;
    RwInt32 cursorY;
    RwInt32 width;
    RwInt32 height;
    RwInt32 lockedLines;  // rows at the top that never scroll
    RwInt32 position;     // vertical pixel position of the top row
    RtCharset* font;
    RsTerminalDisplayCallBack display;
    void* displayData;
    RwChar* screen;
    RwInt32 historyLength;
    RwInt32 historyWrite;
    RwInt32 historyRead;
    RwChar* history;  // not kept on this system
    RwInt32 numCommands;
    RsTerminalCommandDictionaryEntry* commands;  // numCommands entries and the end entry
};

// Null when any allocation fails (nothing is left behind). A null display uses RsTerminalRender.
RsTerminal* RsTerminalCreate(RwInt32 width, RwInt32 height, const RwRGBA* foreground,
                             const RwRGBA* background, RsTerminalDisplayCallBack display,
                             void* displayData);
void RsTerminalDestroy(RsTerminal* terminal);

// Formats (at most 511 characters; longer text is cut) and prints character by character.
void RsTerminalPrintf(RsTerminal* terminal, const RwChar* format, ...)
    __attribute__((format(printf, 2, 3)));
// Backspace, tab (completion or tab stop), carriage return and line feed are understood;
// delete is ignored; any other character is stored at the cursor.
void RsTerminalPrintChar(RsTerminal* terminal, RwChar character);

// Draws the terminal centred on the current camera's raster at its position; answers 1
// (0 for no terminal).
RwInt32 RsTerminalRender(RsTerminal* terminal);
// Width and height in pixels; 0 when the terminal has no character set.
RwBool RsTerminalGetPixelSize(const RsTerminal* terminal, RwInt32* width, RwInt32* height);

// The dictionary's commands, on the skeleton's terminal (RsGlobal.terminal).
void terminal_help();
void terminal_quit();

// Polls the development host's keyboard pipe (descriptor SkyState.keyboardHandle): nothing when
// it is negative; otherwise one byte at a time, each sent to the skeleton's keyboard handler as
// a key-down and a key-up.
void SkyHandleKeyboard();

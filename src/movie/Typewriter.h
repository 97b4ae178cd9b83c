#pragma once
// The on-screen keyboard (typewriter). Stand-in until the screen kit is built: the text comes
// from a script or a test instead of the keyboard's keys.

// The typed text's check: non-zero accepts it (the keyboard closes), 0 keeps it open.
using TW_tAcceptFn = int (*)(char* pText);

// Character filters.
constexpr int TW_kFilterAny = 0;       // printable ASCII
constexpr int TW_kFilterCardName = 3;  // what a memory-card name may hold: no / \ : * ?

// When no entry is open, opens the keyboard for controller iPlayerInx over the calling screen
// on pTargetStr (strLen characters at most, plus its terminator); on confirmation pFunc gets
// the text, and only its acceptance writes the text to pTargetStr, closes the keyboard and
// sends the calling screen startOfScreen again. bNewString: 1 new text, 0 an edited one.
void TW_StartTypewriter(int iPlayerInx, char* pTargetStr, int strLen, int iFilter,
                        TW_tAcceptFn pFunc, int bNewString);
int TW_IsOpen();

struct DMV_CallBackInfo;
// The keyboard's movie handler: while an entry is open it takes every pad key (answering -1 so
// the screen under it does not see it).
void* TW_TypeWriter_CBH(DMV_CallBackInfo* pInfo);

// Stand-in: types pText (null confirms what the entry holds) and confirms it. Characters the
// filter does not offer are dropped and the text is cut at the limit, as the keyboard would
// allow no more. Answers 1 when accepted (the keyboard closed), 0 when refused or none is open.
int TW_StandInType(const char* pText);

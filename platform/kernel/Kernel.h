#pragma once
// The console kernel as the game sees it: interrupt handlers, timer 0, the vertical-blank
// interrupt, semaphores and alarms. Time comes from one injectable clock: the host's
// monotonic clock for a paced run, or a virtual clock (tests, headless runs) that moves only
// when told to or when the program waits, so a run on it is repeatable.
//
// Interrupts are delivered on the main thread at poll points: any timer read, Kernel_Poll, and
// every wait (Kernel_Yield, WaitSema). A handler therefore never runs in the middle of a
// statement of the game's code, and each value a handler writes still has one writer.

#include <cstdint>

// ---- Clock ------------------------------------------------------------------------------

// The clock the kernel reads. NowNs answers nanoseconds on a monotonic scale; WaitUntilNs
// returns once NowNs has reached the given time (a virtual clock simply moves there).
struct Kernel_tClock
{
    uint64_t (*pfNowNs)(void* pContext);
    void (*pfWaitUntilNs)(void* pContext, uint64_t u64Ns);
    void* pContext;
};

// The host's monotonic clock (nanoseconds since the first use in this process).
const Kernel_tClock* Kernel_HostClock();

// A virtual clock: time stands still until Kernel_SetVirtualTimeNs / Kernel_AdvanceVirtualTimeNs
// move it, and a wait moves it straight to the time waited for.
const Kernel_tClock* Kernel_VirtualClock();
void Kernel_SetVirtualTimeNs(uint64_t u64Ns);
void Kernel_AdvanceVirtualTimeNs(uint64_t u64Ns);

// Resets every piece of kernel state (handlers, timer registers, semaphores, alarms, pending
// interrupts) and makes pClock the kernel's clock; null selects the host clock. Kernel time 0
// is the clock's reading at this call.
void Kernel_Reset(const Kernel_tClock* pClock);

// Nanoseconds since Kernel_Reset on the kernel's clock.
uint64_t Kernel_NowNs();

// True while the kernel runs on the virtual clock (unpaced).
bool Kernel_IsVirtualClock();

// Delivers every interrupt that has fallen due (timer-0 overflows, vertical blanks, alarms).
void Kernel_Poll();

// Waits for the next interrupt event (the next vertical blank, timer-0 overflow or alarm,
// whichever is first), then delivers what is due. Spin loops call this instead of burning the
// processor; on the virtual clock it moves time to that event.
void Kernel_Yield();

// Headless pacing: moves a virtual clock forward, if it is not there yet, to the first
// nanosecond at which timer 0's millisecond reading (count / 9,216; ticks = ms x 60 / 1000)
// reaches 60 Hz tick u64Tick. Does nothing on the host clock or while timer 0 is stopped.
void Kernel_StepVirtualClockToTick(uint64_t u64Tick);

// ---- Interrupt controller ---------------------------------------------------------------

enum Kernel_eIntcCause : int
{
    INTC_VBLANK_S = 2,  // vertical-blank start, 60 Hz
    INTC_TIM0 = 9,      // timer 0
};

using Kernel_tIntcHandler = int (*)(int iCause);

// Installs a handler for an interrupt cause; answers the handler's id (>= 1), or -1 when the
// cause is outside 0..15 or every handler slot is taken. iNext is accepted and ignored.
int AddIntcHandler(int iCause, Kernel_tIntcHandler pHandler, int iNext);
// Removes the handler with that id from the cause; answers 0, or -1 when there is none.
int RemoveIntcHandler(int iCause, int iHandlerId);
// Enable or disable delivery of a cause; answer 1 when the state changed, 0 when it did not,
// -1 for a cause outside 0..15.
int EnableIntc(int iCause);
int DisableIntc(int iCause);

// ---- Timer 0 ----------------------------------------------------------------------------
// Counts at bus clock / 16 = 9,216 counts per millisecond while its mode enables counting.
// The count register holds 16 bits; each wrap sets the overflow flag and, with the overflow
// interrupt enabled in the mode, raises INTC_TIM0.

constexpr uint32_t KERNEL_T0_COUNTS_PER_MS = 9216;

enum : uint32_t
{
    T0_MODE_CLKS_BUSCLK16 = 0x001,  // clock select: bus clock / 16
    T0_MODE_CUE = 0x080,            // counting enabled
    T0_MODE_OVFE = 0x200,           // interrupt on overflow
    T0_MODE_OVFF = 0x800,           // overflow flag; writing 1 clears it
};

uint32_t Kernel_ReadT0Count();  // 0..0xFFFF; delivers pending interrupts first
void Kernel_WriteT0Count(uint32_t u32Count);
uint32_t Kernel_ReadT0Mode();
void Kernel_WriteT0Mode(uint32_t u32Mode);
void Kernel_WriteT0Comp(uint32_t u32Comp);
void Kernel_WriteT0Hold(uint32_t u32Hold);

// The full timer-0 count (all overflows included) since the count register was last written,
// for diagnostics and tests; the game reads the clock through its own extended count.
uint64_t Kernel_T0Count64();

// Vertical blanks since Kernel_Reset (60 per second).
uint64_t Kernel_VBlankCount();

// ---- Semaphores and alarms (horizontal-sync sleeps) -------------------------------------

constexpr uint32_t KERNEL_HSYNC_NS = 63556;  // one horizontal-sync period (15,734 Hz)

struct SemaParam
{
    int currentCount;
    int maxCount;
    int initCount;
    int numWaitThreads;
    uint32_t attr;
    uint32_t option;
};

// Creates a semaphore; answers its id (>= 1) or -1 when none is free.
int CreateSema(SemaParam* pParam);
// Deletes it; answers the id, or -1 for an unknown id.
int DeleteSema(int iSemaId);
// Takes one count, waiting (delivering interrupts) while the count is 0; answers the id, or -1
// for an unknown id.
int WaitSema(int iSemaId);
// Interrupt-side signal: adds one count up to the maximum; answers the id or -1.
int iSignalSema(int iSemaId);
int SignalSema(int iSemaId);

using Kernel_tAlarmHandler = void (*)(int iAlarmId, uint16_t u16Time, void* pArg);
// Calls pHandler(pArg) from the interrupt side after u16Hsyncs horizontal-sync periods;
// answers the alarm's id (>= 1) or -1 when none is free.
int SetAlarm(uint16_t u16Hsyncs, Kernel_tAlarmHandler pHandler, void* pArg);

/*
 * Simulates interrupts, timer 0, semaphores and alarms on top of a pluggable clock. Nothing fires
 * by itself: handlers run inside _Deliver, which is reached from polls, yields and some of the
 * timer and mask calls, and which compares the time now with totals of what was already delivered.
 * Kernel time is the clock's reading less the one taken at Kernel_Reset. Handlers, timer,
 * semaphores and alarms live in _kernel and are wiped by a reset, so they must be set up after it.
 */
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace
{

constexpr int kCauses = 16;
constexpr int kHandlersPerCause = 4;
constexpr int kSemas = 32;
constexpr int kAlarms = 32;
constexpr uint64_t kNsPerSecond = 1000000000ull;
constexpr uint64_t kNsPerMs = 1000000ull;

struct _tHandler
{
    int iId;  // 0 when the slot is free
    Kernel_tIntcHandler pfHandler;
};

struct _tSema
{
    bool bUsed;
    int iCount;
    int iMax;
};

struct _tAlarm
{
    bool bUsed;
    uint64_t u64DueNs;
    uint16_t u16Time;
    Kernel_tAlarmHandler pfHandler;
    void* pArg;
};

// Cleared by Kernel_Reset.
struct _tKernel
{
    const Kernel_tClock* pClock;
    uint64_t u64OriginNs;  // clock reading at reset: kernel time 0

    _tHandler aHandlers[kCauses][kHandlersPerCause];
    bool abEnabled[kCauses];
    int iNextHandlerId;

    // Timer 0: the count is u64CountBase at kernel time u64CountBaseNs and grows at 9,216
    // counts per ms while counting is enabled.
    uint64_t u64CountBase;
    uint64_t u64CountBaseNs;
    uint32_t u32Mode;
    uint32_t u32Comp;
    uint32_t u32Hold;
    uint64_t u64WrapsDelivered;  // overflows already flagged (count >> 16)

    uint64_t u64VBlanksDelivered;

    _tSema aSemas[kSemas];
    _tAlarm aAlarms[kAlarms];

    bool bDelivering;  // no nested delivery from inside a handler
};

_tKernel _kernel;
bool _bKernelReady = false;

// Outside _kernel, so a reset does not rewind it; the new origin makes kernel time start at 0 all
// the same.
uint64_t _u64VirtualNs = 0;

uint64_t _HostNow(void*)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * kNsPerSecond + uint64_t(ts.tv_nsec);
}

void _HostWaitUntil(void*, uint64_t u64Ns)
{
    timespec ts{};
    ts.tv_sec = time_t(u64Ns / kNsPerSecond);
    ts.tv_nsec = long(u64Ns % kNsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
    {
    }
}

uint64_t _VirtualNow(void*)
{
    return _u64VirtualNs;
}

void _VirtualWaitUntil(void*, uint64_t u64Ns)
{
    _u64VirtualNs = std::max(_u64VirtualNs, u64Ns);
}

const Kernel_tClock _hostClock = {_HostNow, _HostWaitUntil, nullptr};
const Kernel_tClock _virtualClock = {_VirtualNow, _VirtualWaitUntil, nullptr};

void _EnsureReady()
{
    if (!_bKernelReady)
    {
        Kernel_Reset(nullptr);
    }
}

uint64_t _Now()
{
    uint64_t u64Clock = _kernel.pClock->pfNowNs(_kernel.pClock->pContext);
    return u64Clock >= _kernel.u64OriginNs ? u64Clock - _kernel.u64OriginNs : 0;
}

bool _Counting()
{
    return (_kernel.u32Mode & T0_MODE_CUE) != 0;
}

uint64_t _CountAt(uint64_t u64Ns)
{
    if (!_Counting() || u64Ns <= _kernel.u64CountBaseNs)
    {
        return _kernel.u64CountBase;
    }
    // 128 bits keep the product from overflowing on long runs. At 9,216 counts per ms, 1,000,000
    // ns give 9,216 counts. The result is not cut to 16 bits, so its upper part counts the
    // overflows.
    unsigned __int128 elapsed = u64Ns - _kernel.u64CountBaseNs;
    return _kernel.u64CountBase + uint64_t(elapsed * KERNEL_T0_COUNTS_PER_MS / kNsPerMs);
}

// First kernel time at which the count reaches u64Count (counting assumed enabled).
uint64_t _NsForCount(uint64_t u64Count)
{
    if (u64Count <= _kernel.u64CountBase)
    {
        return _kernel.u64CountBaseNs;
    }
    unsigned __int128 counts = u64Count - _kernel.u64CountBase;
    // Rounded up, or a wait would end just short of the count: count 1 from a base of 0 gives 109
    // ns, where _CountAt reads 1, while at 108 ns it still reads 0.
    unsigned __int128 ns =
        (counts * kNsPerMs + KERNEL_T0_COUNTS_PER_MS - 1) / KERNEL_T0_COUNTS_PER_MS;
    return _kernel.u64CountBaseNs + uint64_t(ns);
}

// First kernel time of vertical blank number u64Index (blank 0 is at time 0).
uint64_t _NsForVBlank(uint64_t u64Index)
{
    unsigned __int128 ns = (unsigned __int128)u64Index * kNsPerSecond;
    // Rounded up for the same reason: blank 1 comes at 16,666,667 ns, the first time at which
    // _Deliver's division gives 1.
    return uint64_t((ns + 59) / 60);
}

// An interrupt raised while its cause is masked is lost, not kept for later: _Deliver has already
// counted it as delivered.
void _Raise(int iCause)
{
    if (!_kernel.abEnabled[iCause])
    {
        return;
    }
    for (const _tHandler& handler : _kernel.aHandlers[iCause])
    {
        if (handler.iId != 0)
        {
            handler.pfHandler(iCause);
        }
    }
}

// Rebases the count so a change of mode or count starts from the count reached now.
void _RebaseCount(uint64_t u64Now)
{
    _kernel.u64CountBase = _CountAt(u64Now);
    _kernel.u64CountBaseNs = u64Now;
}

// Catches up on what fell due by u64Now: overflows, then blanks, then alarms, by kind and not in
// time order. Missed overflows and blanks are handled one by one, not merged. A call from inside a
// handler returns at once, and what falls due after u64Now waits for a later delivery.
void _Deliver(uint64_t u64Now)
{
    if (_kernel.bDelivering)
    {
        return;
    }
    _kernel.bDelivering = true;

    // A count of 200,000 means three overflows so far, as 200,000 >> 16 is 3.
    uint64_t u64Wraps = _CountAt(u64Now) >> 16;
    while (_kernel.u64WrapsDelivered < u64Wraps)
    {
        ++_kernel.u64WrapsDelivered;
        _kernel.u32Mode |= T0_MODE_OVFF;
        if ((_kernel.u32Mode & T0_MODE_OVFE) != 0)
        {
            _Raise(INTC_TIM0);
        }
    }

    uint64_t u64VBlanks = u64Now * 60 / kNsPerSecond;
    while (_kernel.u64VBlanksDelivered < u64VBlanks)
    {
        ++_kernel.u64VBlanksDelivered;
        _Raise(INTC_VBLANK_S);
    }

    for (int i = 0; i < kAlarms; ++i)
    {
        _tAlarm& alarm = _kernel.aAlarms[i];
        if (alarm.bUsed && alarm.u64DueNs <= u64Now)
        {
            // The slot is freed before the call, so an alarm fires once and its handler can set
            // another, even in the same slot.
            alarm.bUsed = false;
            alarm.pfHandler(i + 1, alarm.u16Time, alarm.pArg);
        }
    }

    _kernel.bDelivering = false;
}

// Masked causes count too, so a wait aims no later than the next blank. The final max keeps an
// overdue event from giving a time in the past.
uint64_t _NextEventNs(uint64_t u64Now)
{
    uint64_t u64Next = _NsForVBlank(_kernel.u64VBlanksDelivered + 1);
    if (_Counting())
    {
        u64Next = std::min(u64Next, _NsForCount((_kernel.u64WrapsDelivered + 1) << 16));
    }
    for (const _tAlarm& alarm : _kernel.aAlarms)
    {
        if (alarm.bUsed)
        {
            u64Next = std::min(u64Next, alarm.u64DueNs);
        }
    }
    return std::max(u64Next, u64Now);
}

bool _CauseValid(int iCause)
{
    return iCause >= 0 && iCause < kCauses;
}

}  // namespace

const Kernel_tClock* Kernel_HostClock()
{
    return &_hostClock;
}

const Kernel_tClock* Kernel_VirtualClock()
{
    return &_virtualClock;
}

void Kernel_SetVirtualTimeNs(uint64_t u64Ns)
{
    _EnsureReady();
    // The argument is kernel time, hence the origin; a time already passed leaves the clock where
    // it is. No handler runs until the next delivery.
    _u64VirtualNs = std::max(_u64VirtualNs, _kernel.u64OriginNs + u64Ns);
}

void Kernel_AdvanceVirtualTimeNs(uint64_t u64Ns)
{
    _u64VirtualNs += u64Ns;
}

void Kernel_Reset(const Kernel_tClock* pClock)
{
    _kernel = _tKernel{};
    _kernel.pClock = pClock != nullptr ? pClock : &_hostClock;
    _kernel.u64OriginNs = _kernel.pClock->pfNowNs(_kernel.pClock->pContext);
    _kernel.iNextHandlerId = 1;
    _bKernelReady = true;
}

uint64_t Kernel_NowNs()
{
    _EnsureReady();
    return _Now();
}

bool Kernel_IsVirtualClock()
{
    _EnsureReady();
    return _kernel.pClock == &_virtualClock;
}

void Kernel_Poll()
{
    _EnsureReady();
    _Deliver(_Now());
}

// What is overdue goes out first, so the wait aims at an event still to come; the second delivery
// then hands out what fell due. On the virtual clock the wait is a jump, not a sleep.
void Kernel_Yield()
{
    _EnsureReady();
    uint64_t u64Now = _Now();
    _Deliver(u64Now);
    uint64_t u64Next = _NextEventNs(u64Now);
    _kernel.pClock->pfWaitUntilNs(_kernel.pClock->pContext, _kernel.u64OriginNs + u64Next);
    _Deliver(_Now());
}

void Kernel_StepVirtualClockToTick(uint64_t u64Tick)
{
    _EnsureReady();
    if (_kernel.pClock != &_virtualClock || !_Counting())
    {
        return;
    }
    // Whole milliseconds, rounded up: tick 1 is 17 ms and tick 3 exactly 50 ms. The target is then
    // a timer count, so ticks are measured from where the count was 0, not from kernel time 0.
    uint64_t u64TargetMs = (u64Tick * 1000 + 59) / 60;
    uint64_t u64TargetNs = _NsForCount(u64TargetMs * KERNEL_T0_COUNTS_PER_MS);
    _VirtualWaitUntil(nullptr, _kernel.u64OriginNs + u64TargetNs);
    _Deliver(_Now());
}

int AddIntcHandler(int iCause, Kernel_tIntcHandler pHandler, int)
{
    _EnsureReady();
    if (!_CauseValid(iCause) || pHandler == nullptr)
    {
        return -1;
    }
    for (_tHandler& handler : _kernel.aHandlers[iCause])
    {
        if (handler.iId == 0)
        {
            // Ids are not reused before a reset, so a removed handler's id cannot remove its
            // successor in the slot.
            handler.iId = _kernel.iNextHandlerId++;
            handler.pfHandler = pHandler;
            return handler.iId;
        }
    }
    return -1;
}

int RemoveIntcHandler(int iCause, int iHandlerId)
{
    _EnsureReady();
    if (!_CauseValid(iCause) || iHandlerId <= 0)
    {
        return -1;
    }
    for (_tHandler& handler : _kernel.aHandlers[iCause])
    {
        if (handler.iId == iHandlerId)
        {
            handler = _tHandler{};
            return 0;
        }
    }
    return -1;
}

int EnableIntc(int iCause)
{
    _EnsureReady();
    if (!_CauseValid(iCause))
    {
        return -1;
    }
    // Interrupts that fell due while the cause was masked are not replayed.
    Kernel_Poll();
    bool bWas = _kernel.abEnabled[iCause];
    _kernel.abEnabled[iCause] = true;
    return bWas ? 0 : 1;
}

int DisableIntc(int iCause)
{
    _EnsureReady();
    if (!_CauseValid(iCause))
    {
        return -1;
    }
    Kernel_Poll();
    bool bWas = _kernel.abEnabled[iCause];
    _kernel.abEnabled[iCause] = false;
    return bWas ? 1 : 0;
}

uint32_t Kernel_ReadT0Count()
{
    _EnsureReady();
    uint64_t u64Now = _Now();
    _Deliver(u64Now);
    return uint32_t(_CountAt(u64Now) & 0xFFFF);
}

void Kernel_WriteT0Count(uint32_t u32Count)
{
    _EnsureReady();
    uint64_t u64Now = _Now();
    _Deliver(u64Now);
    _kernel.u64CountBase = u32Count & 0xFFFF;
    _kernel.u64CountBaseNs = u64Now;
    // The new count is below 65,536, so its overflows are numbered from 0 again; an old total of 5
    // would swallow the next five.
    _kernel.u64WrapsDelivered = 0;
}

uint32_t Kernel_ReadT0Mode()
{
    Kernel_Poll();
    return _kernel.u32Mode;
}

void Kernel_WriteT0Mode(uint32_t u32Mode)
{
    _EnsureReady();
    uint64_t u64Now = _Now();
    _Deliver(u64Now);
    // Rebase only when counting starts, stops or changes clock, so the count keeps its
    // sub-count remainder across the handler's flag-clearing writes.
    const uint32_t u32CountingBits = T0_MODE_CUE | 0x3;
    if ((_kernel.u32Mode & u32CountingBits) != (u32Mode & u32CountingBits))
    {
        // Must come before the new mode is stored, since _CountAt goes by the old counting bit.
        // The base keeps its upper bits, so u64WrapsDelivered still matches it.
        _RebaseCount(u64Now);
    }
    // The overflow flag is cleared by writing 1 to it and kept by writing 0.
    uint32_t u32Flag = (_kernel.u32Mode & T0_MODE_OVFF) & ~(u32Mode & T0_MODE_OVFF);
    // u32Flag can keep a set flag but not set a clear one, so writing 1 to a clear flag leaves it
    // clear.
    _kernel.u32Mode = (u32Mode & ~T0_MODE_OVFF) | u32Flag;
}

void Kernel_WriteT0Comp(uint32_t u32Comp)
{
    _EnsureReady();
    _kernel.u32Comp = u32Comp & 0xFFFF;
}

void Kernel_WriteT0Hold(uint32_t u32Hold)
{
    _EnsureReady();
    _kernel.u32Hold = u32Hold & 0xFFFF;
}

uint64_t Kernel_T0Count64()
{
    _EnsureReady();
    return _CountAt(_Now());
}

uint64_t Kernel_VBlankCount()
{
    _EnsureReady();
    // Worked out from the time, not from u64VBlanksDelivered, so blanks whose handlers have not
    // run yet are included.
    return _Now() * 60 / kNsPerSecond;
}

int CreateSema(SemaParam* pParam)
{
    _EnsureReady();
    if (pParam == nullptr)
    {
        return -1;
    }
    for (int i = 0; i < kSemas; ++i)
    {
        _tSema& sema = _kernel.aSemas[i];
        if (!sema.bUsed)
        {
            sema.bUsed = true;
            // A negative start is raised to 0, because WaitSema waits only on exactly 0 and would
            // let a negative count through.
            sema.iCount = std::max(pParam->initCount, 0);
            sema.iMax = pParam->maxCount;
            return i + 1;
        }
    }
    return -1;
}

static _tSema* _FindSema(int iSemaId)
{
    _EnsureReady();
    if (iSemaId < 1 || iSemaId > kSemas || !_kernel.aSemas[iSemaId - 1].bUsed)
    {
        return nullptr;
    }
    return &_kernel.aSemas[iSemaId - 1];
}

int DeleteSema(int iSemaId)
{
    _tSema* pSema = _FindSema(iSemaId);
    if (pSema == nullptr)
    {
        return -1;
    }
    *pSema = _tSema{};
    return iSemaId;
}

int WaitSema(int iSemaId)
{
    _tSema* pSema = _FindSema(iSemaId);
    if (pSema == nullptr)
    {
        return -1;
    }
    while (pSema->iCount == 0)
    {
        // The signal has to come while this yield runs, typically from a handler it delivers. A
        // handler may also delete the semaphore, hence the check that follows.
        Kernel_Yield();
        if (!pSema->bUsed)
        {
            return -1;
        }
    }
    --pSema->iCount;
    return iSemaId;
}

int iSignalSema(int iSemaId)
{
    _tSema* pSema = _FindSema(iSemaId);
    if (pSema == nullptr)
    {
        return -1;
    }
    // A maximum of 0 or less means no cap; at the cap the signal is dropped, yet the id is still
    // returned.
    if (pSema->iMax <= 0 || pSema->iCount < pSema->iMax)
    {
        ++pSema->iCount;
    }
    return iSemaId;
}

int SignalSema(int iSemaId)
{
    return iSignalSema(iSemaId);
}

int SetAlarm(uint16_t u16Hsyncs, Kernel_tAlarmHandler pHandler, void* pArg)
{
    _EnsureReady();
    if (pHandler == nullptr)
    {
        return -1;
    }
    for (int i = 0; i < kAlarms; ++i)
    {
        _tAlarm& alarm = _kernel.aAlarms[i];
        if (!alarm.bUsed)
        {
            alarm.bUsed = true;
            // A delay of 0 is due at once, but the handler waits for a later delivery and does not
            // run in here.
            alarm.u64DueNs = _Now() + uint64_t(u16Hsyncs) * KERNEL_HSYNC_NS;
            alarm.u16Time = u16Hsyncs;
            alarm.pfHandler = pHandler;
            alarm.pArg = pArg;
            return i + 1;
        }
    }
    return -1;
}

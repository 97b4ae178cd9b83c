#pragma once
// The shuffle counter: hands out 1..maximum in a shuffled order without repeats within a cycle,
// walking a maximal-length Galois shift register from a random seed; the draw that closes a cycle
// answers 0 and reseeds. Users keep maximum + 1 alternatives and treat 0 as an ordinary choice.

#include <cstdint>

inline constexpr int CMODULOCOUNTER_MIN = 2;
inline constexpr int CMODULOCOUNTER_MAX = 4095;

struct CModuloCounter
{
    int32_t iMaximumInRange;        // the largest number handed out; 0 while not set up
    int32_t iFirstNumberGenerated;  // the seed the current cycle started from
    int32_t iCurrentNumber;         // the register
    int32_t iMask;                  // the register's taps, by the maximum's bit length
};

// Taps and a fresh seed for a maximum of 2..4095; 1. Any other maximum is refused with one line
// (the counter is left unset and answers 0 to every draw): 0.
int CModuloCounter_Setup(CModuloCounter* pCounter, int iMaximum);
// A new cycle from the sound's random stream: a seed in 1..maximum - 1.
void CModuloCounter_Seed(CModuloCounter* pCounter);
// The next number, 0..maximum; 0 for a counter never set up.
int CModuloCounter_Draw(CModuloCounter* pCounter);

// The pitch-sequence choices of the commentary, set up at program start.
extern CModuloCounter cmodLastPitchSequence;  // maximum 10
extern CModuloCounter cmodPitchSequence;      // maximum 31

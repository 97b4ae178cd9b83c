/*
 * Holds the fixed field position of each base and translates a base into its event code.
 */
#include "src/game/Base.h"

// Entries must stay in Base_enumBase order, since the enum value is the index.
const Vector3_tVector Base_avectorBasePositions[BASE_BASES] = {
    {0.0f, 0.0f, 0.0f},       // BASE_NULL
    {89.375f, 0.625f, 0.0f},  // BASE_FIRST
    {90.0f, 90.0f, 0.0f},     // BASE_SECOND
    {0.625f, 89.375f, 0.0f},  // BASE_THIRD
    {0.625f, 0.625f, 0.0f},   // BASE_HOME
    {50.0f, -100.0f, 0.0f},   // BASE_DUGOUT
};

GEvt_tBase Base_BaseToGameEventBase(Base_enumBase eBase)
{
    switch (eBase)
    {
    case BASE_NULL: return GEvt_kAtBat;
    case BASE_FIRST: return GEvt_k1stBase;
    case BASE_SECOND: return GEvt_k2ndBase;
    case BASE_THIRD: return GEvt_k3rdBase;
    case BASE_HOME: return GEvt_kHomePlate;
    default: return GEvt_kBaseCnt;
    }
}

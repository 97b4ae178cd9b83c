/*
 * Defines the shadow clump and world pointers, null until assigned.
 */
#include "src/render/StadiumStandIn.h"

RpClump* pShadowGeoClump = nullptr;
RpWorld* pShadowWorld = nullptr;

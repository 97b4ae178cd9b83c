#include "src/render/StadiumStandIn.h"

RpClump* pShadowGeoClump = nullptr;
RpWorld* pShadowWorld = nullptr;

void Shadow_RenderWorld(RpWorld*, int, RpLight*, int) {}

/*
 * Keeps the current joint matrices and joint map in one global for skin drawing.
 */
#include "src/render/SkinSettingsStandIn.h"

// Starts as null, null, so no body is set yet.
RpSkin_tHierarchyMatricesStandIn RpSkin_hierarchyMatricesStandIn = {};

void RpSkinSetHierarchyMatrices(float* pMatrices, int* pMatrixIndexMap)
{
    // Only the pointers are kept, so both arrays must outlive the draw.
    RpSkin_hierarchyMatricesStandIn = {pMatrices, pMatrixIndexMap};
}

void RpSkinRenderShadowVolumes() {}

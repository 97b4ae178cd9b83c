#pragma once
// Stand-in for the skin plugin's per-model settings that the skinned instances set, until the
// skin plugin is built: the joint matrices and joint map of the body being drawn, held for the
// skin renderer, and the shadow-volume hook.

// The joint matrices (4 x 4 floats each, one per skeleton node) and the map from the kit's
// joint order to the skeleton's, for the clump rendered next; null, null after it.
void RpSkinSetHierarchyMatrices(float* pMatrices, int* pMatrixIndexMap);
// Draws nothing.
void RpSkinRenderShadowVolumes();

// What the skin renderer reads while a skinned clump renders.
struct RpSkin_tHierarchyMatricesStandIn
{
    float* pMatrices;
    int* pMatrixIndexMap;
};
extern RpSkin_tHierarchyMatricesStandIn RpSkin_hierarchyMatricesStandIn;

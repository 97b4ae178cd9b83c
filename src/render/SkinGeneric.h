#pragma once
// The skinned-mesh renderer's start of frame: the per-camera data is recomputed for the first
// model drawn with each camera (SkinRender.cpp).

void SkinGenericNewFrame();

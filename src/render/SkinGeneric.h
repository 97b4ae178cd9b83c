#pragma once
// The skinned-mesh renderer's start of frame (stand-in: nothing is cached yet).

void SkinGenericNewFrame();

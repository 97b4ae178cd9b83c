/*
 * Supplies the start-of-frame hook as an empty function that changes no state.
 */
#include "src/render/SkinGeneric.h"

void SkinGenericNewFrame() {}

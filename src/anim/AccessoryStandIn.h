#pragma once
// The game's calls into uniforms that bodies do not carry yet are declared with the class.
#include "src/anim/ClAccessory.h"

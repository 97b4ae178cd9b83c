#pragma once
// Animations loaded on demand: the signature animations and the player-creation previews, which
// the permanent body list does not hold, are read one by one from the on-demand archive into the
// on-demand resource buffer while they have users.
//
// An on-demand file is relocatable data whose payload begins with the offset of the animation's
// 64-byte record (the list files' record layout), record and compressed block lying in the file.
// Its entry in the on-demand buffer, owned by the animation id, holds the host record first (on
// the entry's first 16-byte boundary) and the file behind it. The record goes into the body list's per-id array with the body mirror flag,
// and a copy into the body list's mirrored record, so it plays mirrored at once. The record's
// u32_UID holds the entry's 32-bit handle (its data's offset from the buffer's start).

#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/anim/ResourceBuffer.h"

// Path of the on-demand archive; its files are named by the animation's name + ".bin".
inline constexpr const char* ANIMATIONMANAGER_ANIMLOAD_DIR = "ANIMDATA\\ANIMLOAD.DIR";

// The on-demand buffer, one entry per loaded animation.
extern ResourceBuffer_ResourceBuffer AnimationManager_ResourceBufferAnimData;
// The archive's handle (0 while closed) and its open count.
extern int AnimationManager_hAnimDirFile;
extern int AnimationManager_OpenCloseDirFileCount;

// The on-demand buffer on a block of exactly that size ("DynamicLoadingResourceBuffer") from the
// dynamic-loading heap, which it makes first; the archive closed, its count 0. False (with a
// diagnostic) when the heap cannot give it.
bool AnimationManager_InitDynamicLoading(uint32_t a_u32HeapSize);
// Drops every loaded animation (each owner is told) and forgets the buffer.
void AnimationManager_DestroyDynamicLoading();

// Opens the archive when it is not open; counts the opens.
void AnimationManager_OpenDirFile();
// Closes it when this is the last open; refused with a diagnostic when nothing is open.
void AnimationManager_CloseDirFile();

// Makes the animation resident and counts one more user. An animation of the permanent list
// counts nothing. Ids beyond the body list, a closed archive, a missing or broken file, or one
// that does not fit the buffer are refused with a diagnostic naming the animation; nothing is
// then resident.
void AnimationManager_LoadAnim(Motion_eAnim a_eAnim);
// One user less; the last one gives the file back (and its decoded data, normal and mirrored).
// An animation of the permanent list is left alone; one that is not loaded, or has no users, is
// refused with a diagnostic.
void AnimationManager_UnLoadAnim(Motion_eAnim a_eAnim);
// The on-demand buffer's remove callback: the owner is the animation id. Frees the decoded data
// of its record and of its mirrored record, clears both and takes it out of the body list.
void AnimationManager_ResourceBufferAnimDataRemoveCallbackHandler(void* a_pOwner, void* a_pData);

// Empties the channel buffer: every decoded entry goes, every compressed animation of both lists
// counts as not decoded. The game's teardown calls it.
void AnimationTitle_ResetAnimDataLists();

// Without the on-demand buffer (no in-game set-up) opens are only counted and loads and unloads
// do nothing.

// Users of an animation loaded on demand (0 when it is not), and whether the archive is open.
int AnimationManager_GetUseCount(Motion_eAnim a_eAnim);
int AnimationManager_IsDirFileOpen();

#pragma once
// The permanent animation lists, loaded at the title one step per frame from the animation-data
// archive into the permanent anim-data heap.
//
// A list file is relocatable data: {unused word, count of ids, one 32-bit reference per id},
// each reference null (the animation is loaded on demand) or the offset of a 64-byte record
// {id, flags, length, enter, exit, frames, decoded bytes, block bytes, five channel references,
// block reference, decoded reference, pad} whose compressed block lies in the same file. Host
// pointers do not fit those records, so each resident id gets a host record beside the file,
// set up from its block; every reference, record and block is checked to lie in the file.

#include <cstdint>

#include "src/anim/AnimData.h"
#include "src/anim/Hier.h"
#include "src/anim/MotionEnums.h"
#include "src/core/memory/Mem.h"

// The body list (Motion_kAnims ids) and the bat list (Motion_kBatAnims ids); zero until loaded.
extern _ANIMDATALIST AnimationTitle_pAnimDataBodyList;
extern _ANIMDATALIST AnimationTitle_pAnimDataBatList;

// Path of the archive and names of its two list files.
inline constexpr const char* ANIMATIONTITLE_ANIMDATA_DIR = "ANIMDATA\\ANIMDATA.DIR";
inline constexpr const char* ANIMATIONTITLE_BODY_LIST_FILE = "animbodylist.bin";
inline constexpr const char* ANIMATIONTITLE_BAT_LIST_FILE = "animbatlist.bin";
// The codebook archive, its files ("bone_id_" + joint in two digits + ".gc") and the timing
// histogram.
inline constexpr const char* ANIMATIONTITLE_CADATA_DIR = "ANIMDATA\\CADATA.DIR";
inline constexpr const char* CAFILE_GLOBAL_CODEBOOK_FILENAME_PREFIX = "bone_id_";
inline constexpr const char* CAFILE_GLOBAL_CODEBOOK_FILENAME_POSTFIX = ".gc";
inline constexpr const char* ANIMATIONTITLE_TIMING_HISTOGRAM_FILE = "animcompress.th";
// Reads of a list file tried before the fatal disc-error screen is raised.
inline constexpr int ANIMATIONTITLE_LIST_READ_TRIES = 3;

// Sets up a list from a loaded list file of uSize bytes (relocated in place): the count word
// must be iExpectedCount, and the references, records and blocks must lie wholly in the file.
// The per-id pointer array and the host records come from pHeap under pszBlockName. False, with
// a diagnostic naming pszFileName, for a file that breaks any of this; the list is then left
// zero.
[[nodiscard]] bool AnimationTitle_SetUpAnimDataList(_ANIMDATALIST* pList, uint8_t* pFile,
                                                    uint32_t uSize, int iExpectedCount,
                                                    const char* pszFileName,
                                                    const char* pszBlockName, Mem_tHeap* pHeap);

// Sets up pRecord from the 64-byte record at offset uRecord of a loaded file of uSize bytes
// (relocated at address 0) and its compressed block. False when record or block does not lie
// wholly in the file on a 4-byte boundary, or the block is refused.
[[nodiscard]] bool AnimationTitle_InitRecordFromFile(_ANIMDATA* pRecord, const uint8_t* pFile,
                                                     uint32_t uSize, uint32_t uRecord);

// Each joint's codebook (ANIMCODEC_NUM_JOINTS, by joint number) and its entry count, handed to
// the decoder; a joint without one has a small empty block and 0 entries.
extern uint32_t* AnimationTitle_pcaGlobalCodebooks[];
extern int AnimationTitle_iNumGlobalCodebookEntries[];

// One call of the codebook loading: reads one joint's codebook asynchronously per call (the next
// is not started before the last completed, by ClRwFileSys::updateAsyncIOStatus), then the
// timing histogram and its decoding tables. Answers 1 once everything is loaded, 0 while work
// remains. A codebook that is missing, cannot be queued, fails or arrives short leaves its joint
// empty and gives back the temporary block. A missing archive, or a histogram that is missing,
// not whole words or refused by the decoder, raises the fatal disc-error screen naming it and
// answers 1.
int AnimationTitle_InitAnimDataCA_Load();

// One step of the permanent loading; answers the next step (0 when done). Steps: 0 open the
// archive, 1 read the body list, 2 wait for the read, 3 set up the body list, 4 to 6 the same for
// the bat list, 7 close the archive and start the codebooks, 8 go on with them; when they are
// done the lists get their mirrored headers and the loading goes to 10, which answers 0. A list that cannot be read after
// ANIMATIONTITLE_LIST_READ_TRIES tries, or that is refused, raises the fatal disc-error screen
// naming it and ends the loading (answer 0). Any step of 10 or more answers 0.
int AnimationTitle_InitAnimData(int a_siInitState);

// Entry (id & 0xFFFF) of the body list's per-id array; null beyond the list or before it is
// loaded.
_ANIMDATA* AnimationTitle_GetAnimDataPlayer(Motion_eAnim a_eAnim);
// Stores it; ignored (with a diagnostic) beyond the list.
void AnimationTitle_SetAnimDataPlayer(Motion_eAnim a_eAnim, _ANIMDATA* a_pAnimData);

// Prints one line on what the loading left: the lists' resident ids, the codebooks with entries
// and empty, the timing histogram's entries and the two permanent heaps' use.
void AnimationTitle_PrintLoaded();

// ---- Skeletons ----

// The full player skeleton (61 nodes; its rest pose comes from the bind-pose animation at title
// time), the reduced one for distant characters and umpires (the finger joints beyond the first
// of each hand are not evaluated; it keeps the stored rest pose), the bat's (2 nodes) and the
// world object's (1 node), all on the one shared matrix stack. Static data, usable before the
// title's set-up on a static index stack.
extern tHierarchy* AnimTitle_pPlayerHier;
extern tHierarchy* AnimTitle_pPlayerHierLow;
extern tHierarchy* AnimTitle_pBatHier;
extern tHierarchy AnimationTitle_worldobject_hier;
extern _Mstack_tMStack AnimationTitle_pMStack;

// The shared stack's index stack from the permanent buffers heap (capacity: the full skeleton's
// nodes), and the four skeletons put on it (world object, full, reduced, bat). False (with a
// diagnostic) when the heap cannot give it; the static index stack then stays.
bool AnimationTitle_InitHierarchies();
// The skeleton's rest pose from the first key of every rotation and translation channel of the
// bind-pose animation (body animation 0) whose node it has; other nodes keep theirs. Without the
// bind pose the skeleton is left as it is, with a diagnostic.
void AnimationTitle_FixHierarchyRestTransformations(tHierarchy* a_pHierarchy);

// Forgets both lists and the codebooks, and puts the skeletons back as stored on the static
// index stack (tests; the memory belongs to the permanent heaps).
void AnimationTitle_ForgetAnimDataLists();
void AnimationTitle_ForgetHierarchies();

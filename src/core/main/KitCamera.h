#pragma once
// Game cameras (feet, z up) turned into the rendering kit's cameras (centimetres, y up); kit
// camera creation with frame and rasters; the frustum test of a game-space sphere.
//
// Axis mapping: game (x, y, z) feet <-> kit (30.48 x, 30.48 z, -30.48 y) centimetres.

#include "platform/rw/RwCamera.h"
#include "platform/rw/RwTypes.h"
#include "src/core/math/Vector.h"

struct Camera_tCamera;
struct RpWorld;

inline constexpr float KITCAM_CM_PER_FOOT = 30.48f;
inline constexpr float KITCAM_FEET_PER_CM = 0.0328084f;
inline constexpr float KITCAM_NEAR_CM = 75.0f;
inline constexpr float KITCAM_FAR_CM = 100000.0f;

// Places the kit camera from the game camera: frame at the eye looking at the look-at point
// with the game's z as up, view window from the field of view, near 75 cm, far 100,000 cm.
// Answers 1 (0 for a null argument or a camera without a frame).
int RwCamera_Update(RwCamera* pRwCamera, const Camera_tCamera* pCamera);

// Makes *ppCamera a camera of width x height (a new one when the slot is empty) with a new
// frame, a camera raster and, with bZBuffer, a Z raster of the same size; sets the clip planes
// and the view window and adds it to pWorld when given. Frame and rasters it replaces are
// destroyed. Answers the camera, or null (slot unchanged) when a part cannot be made.
RwCamera* RwCamera_Init(RwCamera** ppCamera, int iWidth, int iHeight, int bZBuffer, float fNear,
                        float fFar, float fViewWindowX, float fViewWindowY, RpWorld* pWorld);

// Destroys the slot's camera with its frame and rasters (removing it from pWorld when given)
// and clears the slot; nothing when the slot is empty.
void RwCamera_Destroy(RwCamera** ppCamera, RpWorld* pWorld);

// A camera with a frame, a raster of the given type and, with bZBuffer, a Z raster; null when
// any part cannot be made (nothing is left behind).
RwCamera* CameraCreate(int iWidth, int iHeight, int bZBuffer, int iRasterType);

// 1 when a sphere (centre in feet, game space; radius in feet) lies outside the camera's
// frustum: beyond any plane by more than the radius, or reaching past the far plane at all.
int Camera_RW_IsObjectOutsideFrustrum(const Vector3_tVector* pPosition, float fRadius,
                                      RwCamera* pRwCamera);

// Conversions between the spaces, as in the mapping above.
RwV3d KitCam_GameToKit(const Vector3_tVector& v);
Vector3_tVector KitCam_KitToGame(const RwV3d& v);

// The geometric picker: finds nodes by their projected shapes, without rendering.
//
// Candidates are the visible nodes (every ancestor visible too) that are pickable. Lines and
// pipes are hit within a few pixels of their drawn path (or their projected tube), points-mode
// lines near their nodes, solids inside their projected faces, spheres inside their projected
// disk, window and absolute texts inside their text box. Dummy cubes, cameras, lights, grids,
// overlays and sprites are never hit.
#pragma once

#include "scene/Camera.h"

class TGLGeometricPicker : public TGLPicker {
public:
  // Extra pixels around a line's half width that still count as a hit.
  float LineTolerance = 3;

  TGLPickList Pick(const TGLSceneBuffer& buffer, const QRect& windowRect) const override;
};

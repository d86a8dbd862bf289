/*
 * Turns a node kind into a fixed row that says in which stage it is drawn and through which
 * functions. The rows are function-local statics, built once and never changed, so the returned
 * reference stays valid for later calls and can be compared by address. Rows are filled by
 * position in the field order of TNodeDrawer, and fields left off the end keep their null or false
 * defaults.
 */
#include "scene/gl/NodeDrawers.h"

const TNodeDrawer& DrawerFor(TGLNodeKind kind)
{
  using S = TDrawStage;
  // Both this row and overlay have a null Draw, so a caller has to look at Stage before calling
  // through the pointer.
  static const TNodeDrawer nothing{};
  static const TNodeDrawer overlay{S::Overlay};
  // No geometry key here or for grid: both draw functions look their paths up in context.Paths
  // themselves. The nullptr only holds the place before StateOrder.
  static const TNodeDrawer lines{S::Scene, LinesTranslucent, DrawLines, nullptr, LinesStateOrder};
  static const TNodeDrawer grid{S::Scene, GridTranslucent, DrawXYZGrid, nullptr, GridStateOrder};
  static const TNodeDrawer pipe{S::Scene, MaterialTranslucent, DrawSolid, PipeKey};
  static const TNodeDrawer sphere{S::Scene, MaterialTranslucent, DrawSphere, SphereKey};
  static const TNodeDrawer cone{S::Scene, MaterialTranslucent, DrawSolid, ConeKey};
  static const TNodeDrawer cylinder{S::Scene, MaterialTranslucent, DrawSolid, CylinderKey};
  static const TNodeDrawer annulus{S::Scene, MaterialTranslucent, DrawSolid, AnnulusKey};
  static const TNodeDrawer disk{S::Scene, MaterialTranslucent, DrawSolid, DiskKey};
  static const TNodeDrawer cube{S::Scene, MaterialTranslucent, DrawSolid, CubeKey};
  static const TNodeDrawer polyhedron{S::Scene, MaterialTranslucent, DrawSolid, PolyhedronKey};
  static const TNodeDrawer plane{S::Scene, MaterialTranslucent, DrawSolid, PlaneKey};
  static const TNodeDrawer polygon{S::Scene, MaterialTranslucent, DrawSolid, PolygonKey};
  static const TNodeDrawer revolution{S::Scene, MaterialTranslucent, DrawSolid, RevolutionSolidKey};
  static const TNodeDrawer mesh{S::Scene, MaterialTranslucent, DrawSolid, MeshKey};
  // Translucent whatever its colour, so it belongs with the nodes sorted far to near.
  static const TNodeDrawer flatText{S::Scene, AlwaysTranslucent, DrawFlatText};
  // The final true is OnlyBatched; hudSprite leaves it false.
  static const TNodeDrawer hudText{S::Window, nullptr, DrawHUDText, nullptr, nullptr, true};
  static const TNodeDrawer absoluteHudText{S::Window, nullptr, DrawAbsoluteHUDText, nullptr, nullptr, true};
  static const TNodeDrawer hudSprite{S::Window, nullptr, DrawHUDSprite};

  switch (kind) {
  case TGLNodeKind::DummyCube:
  case TGLNodeKind::Camera:
  case TGLNodeKind::LightSource:
    return nothing;
  case TGLNodeKind::DirectOpenGL:
    return overlay;
  case TGLNodeKind::Lines:
    return lines;
  case TGLNodeKind::Pipe:
    return pipe;
  case TGLNodeKind::XYZGrid:
    return grid;
  case TGLNodeKind::Sphere:
    return sphere;
  case TGLNodeKind::Cone:
    return cone;
  case TGLNodeKind::Cylinder:
    return cylinder;
  case TGLNodeKind::Annulus:
    return annulus;
  case TGLNodeKind::Disk:
    return disk;
  case TGLNodeKind::Cube:
    return cube;
  case TGLNodeKind::Dodecahedron:
  case TGLNodeKind::Icosahedron:
    return polyhedron;
  case TGLNodeKind::Plane:
    return plane;
  case TGLNodeKind::Polygon:
    return polygon;
  case TGLNodeKind::RevolutionSolid:
    return revolution;
  case TGLNodeKind::Mesh:
    return mesh;
  case TGLNodeKind::FlatText:
    return flatText;
  case TGLNodeKind::HUDText:
    return hudText;
  case TGLNodeKind::AbsoluteHUDText:
    return absoluteHudText;
  case TGLNodeKind::HUDSprite:
    return hudSprite;
  }
  // Reached only by a value that no case names; it then draws nothing.
  return nothing;
}

// The main window's services to the object model.
//
// The model reaches the main window only through the global MainForm: it hangs its scene nodes
// under the scene tree held here, takes fonts and textures, arms the undo timer, switches the
// frame clock on, reads the pixel scale and converts between model and screen. The real window
// (class TMainForm : public QMainWindow, public TMainServices) fills the sinks; tests use
// THeadlessServices. No widget code here.
//
// Model points are coordinates in the frame of GLDummyJin (the same as GLDummy3D and GLXYZGrid1);
// scene coordinates are those of the scene root. Screen positions are viewer pixels with y
// downwards.
#pragma once

#include "model/Ref.h"
#include "scene/Scene.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TShapeObj;

// Pixels per model unit of the initial view (the reference zoom), and the scale the model takes
// while there is no main window.
inline constexpr float ReferencePixelScale = 54;

// A tool button of the view: only its down state matters to the model.
struct TViewButton {
  bool Down = false;
};

// A menu item: only its enabled state matters to the model.
struct TMenuItemState {
  bool Enabled = true;
};

// The images of animation and button panels (32 x 32).
struct TImageList {
  int Width = 32;
  int Height = 32;
  QList<QImage> Images;
};

enum class TMessageButtons { OK, OKCancel, YesNo, YesNoCancel };
// The answers carry the button codes callers store and compare.
enum class TMessageAnswer { OK = 1, Cancel = 2, Yes = 6, No = 7 };

class TMainServices {
public:
  // The clock drives GLCadencer1 and BackupTimer (a TRealClock when none is given).
  explicit TMainServices(std::unique_ptr<TClock> clock = nullptr);
  virtual ~TMainServices();
  TMainServices(const TMainServices&) = delete;
  TMainServices& operator=(const TMainServices&) = delete;

  // The scene and the board viewer.
  TGLScene GLScene1;
  TGLSceneViewer GLSceneViewer1;

  // The scene tree (children indented):
  TGLDirectOpenGL* GLDirectOpenGL1 = nullptr;  // the board overlay
  TGLCamera* GLCamera1 = nullptr;              // depth of view 300, near plane bias 0.2, focal length 500
  TGLLightSource* GLLightSource1 = nullptr;    //   parallel light at (0, 1, 0): ambient 0.3, diffuse 0.95
  TGLLightSource* GLLightSource2 = nullptr;    // parallel light at (0, 0, 30): ambient 0.1, diffuse 0.7, specular 0.85
  TGLDummyCube* GLDummyWei = nullptr;          // view tilt
  TGLDummyCube* GLDummyJin = nullptr;          //   view turn; frame of the model coordinates
  TGLDummyCube* GLDummyPrj = nullptr;          //     three-view projections (hidden)
  TGLLines* ProjectLinesX = nullptr;           //       red
  TGLLines* ProjectLinesY = nullptr;           //       green (0.196, 0.8, 0.196)
  TGLLines* ProjectLinesZ = nullptr;           //       blue
  TGLDummyCube* GLDummyPrjTrace = nullptr;     //     per-curve projections (hidden)
  TGLDummyCube* GLDummy3D = nullptr;           //     root of the model's scene nodes
  TGLLines* GLLinesPublic = nullptr;           //       circle-tool preview
  TGLXYZGrid* GLXYZGrid1 = nullptr;            //       board grid (hidden)
  TGLLines* GLLinesXYZ = nullptr;              //         axis lines of the grid
  TGLDummyCube* GLDummyXYZ = nullptr;          //       world axes (hidden)
  TGLPipe* GLPipeX = nullptr;                  //         each pipe carries its cone, the cone its label
  TGLPipe* GLPipeY = nullptr;
  TGLPipe* GLPipeZ = nullptr;
  TGLCone* GLConeX = nullptr;
  TGLCone* GLConeY = nullptr;
  TGLCone* GLConeZ = nullptr;
  TGLAbsoluteHUDText* GLLabelX = nullptr;
  TGLAbsoluteHUDText* GLLabelY = nullptr;
  TGLAbsoluteHUDText* GLLabelZ = nullptr;

  // Bitmap fonts.
  TGLBitmapFont* FontTextSONG = nullptr;
  TGLBitmapFont* FontTextKAI = nullptr;
  TGLBitmapFont* FontTextHEI = nullptr;
  TGLBitmapFont* FontRoman = nullptr;
  TGLBitmapFont* FontRomanBig = nullptr;
  TGLBitmapFont* FontNormal = nullptr;
  TGLBitmapFont* FontAxeNumber = nullptr;
  TGLBitmapFont* FontSymbol = nullptr;
  TGLBitmapFont* FontSymbolUnderline = nullptr;

  TGLMaterialLibrary* GLMaterialLibrary1 = nullptr;  // empty at start
  TImageList AminateBtnImageList;
  TClock& Clock() const { return *ClockSource; }
  TGLCadencer* GLCadencer1 = nullptr;  // disabled at start
  TTimer* BackupTimer = nullptr;       // 500 ms, disabled at start

  // View state.
  float PixelScale = ReferencePixelScale;  // pixels per model unit
  float InitialPixelScale = 0;             // the first measured PixelScale
  TRefList<TShapeObj> SelectedByClick;     // freed objects leave it
  int LastDragX = 0;
  int LastDragY = 0;
  TViewButton ZoomInBtn, ZoomOutBtn, TurnLeftBtn, TurnRightBtn, TurnUpBtn, TurnDownBtn, HandleViewBtn;
  // True while a zoom, turn or hand-view button is down.
  bool IsViewMoving() const;

  // Scene point to viewer pixels (y downwards), rounded half to even.
  void ModelToScreen(const TVector4f& p, int& x, int& y) const;
  // Scene point to (screen x, H - screen y, 0) unrounded.
  void ModelToScreenVector(const TVector4f& p, TVector4f& s) const;
  void AffineModelToScreen(const TAffineVector& p, TAffineVector& s) const;
  // View bounds in plane mode, model units, from the camera position and PixelScale.
  float ViewLeft() const;
  float ViewRight() const;
  float ViewBottom() const;
  float ViewTop() const;
  // r := a + (b - a) * t per component.
  static void LerpVector3(const TAffineVector& a, const TAffineVector& b, float t, TAffineVector& r);
  static void LerpVector4(const TVector4f& a, const TVector4f& b, float t, TVector4f& r);
  // PixelScale := the pixel distance between the screen images of scene (0, 0, 0) and (1, 0, 0);
  // InitialPixelScale takes it while it is 0. The page's refresh is the caller's.
  void UpdatePixelScale();
  // The program's version, "major.minor.patch.build".
  static QString GetExeVersion();

  // Sinks. The defaults record what they were given and answer as a cancelled dialog would.
  TMenuItemState ID_EDIT_Undo, ID_EDIT_REDO;
  virtual void SetUndoEnabled(bool enabled) { ID_EDIT_Undo.Enabled = enabled; }
  virtual void SetRedoEnabled(bool enabled) { ID_EDIT_REDO.Enabled = enabled; }
  QString Caption;
  virtual void SetCaption(const QString& text) { Caption = text; }
  QList<QString> RecentFiles;  // most recent first
  virtual void AddRecentFile(const QString& fileName);
  // The save dialog for a document: the chosen file name, or empty when cancelled.
  virtual QString ExecuteSaveDialog(const QString& initialFileName);
  // A message box: the button pressed. The default answers Cancel, else No, else OK.
  virtual TMessageAnswer MessageBox(const QString& text, const QString& caption, TMessageButtons buttons);
  // Selects an object as a click with those keys would (TPage::SelectInRect); the default does nothing.
  virtual void ClickSelect(TShapeObj* obj, Qt::KeyboardModifiers shift) {}

private:
  std::unique_ptr<TClock> ClockSource;
  std::vector<std::unique_ptr<TGLBitmapFont>> OwnedFonts;
  std::unique_ptr<TGLMaterialLibrary> OwnedMaterialLibrary;
  std::unique_ptr<TGLCadencer> OwnedCadencer;
  std::unique_ptr<TTimer> OwnedBackupTimer;
};

// The main window (set by whoever creates the services; nullptr before).
extern TMainServices* MainForm;
// The main window's PixelScale, or ReferencePixelScale without a main window.
float CurrentPixelScale();
// Range start of the parabola kind when its own range is 0..0; every trace constructor writes -5.
extern float RangeStartDefault;
// Scale of the circle-line intersection test.
extern float CircleLineTestScale;

#include "ui/examples/ExampleLibrary.h"

#include "model/History.h"
#include "model/Page.h"
#include "ui/MainForm.h"

#include <QFile>
#include <QSettings>

namespace {

const char* const TabNames[] = {"初中代数", "初中几何", "高中代数三角", "高中几何", "其它", "组件"};

// One row per entry of each tab, in order; an entry that stands in two tabs names one document.
const TExampleEntry Table[] = {
    {"初中代数", "抛物线", "parabola"},
    {"初中代数", "完全平方公式", "perfect_square"},

    {"初中几何", "圆的切线", "circle_tangents"},
    {"初中几何", "长方形翻转", "rectangle_turnover"},
    {"初中几何", "线动成面", "segment_sweeps_face"},
    {"初中几何", "面动成体", "face_sweeps_solid"},

    {"高中代数三角", "抛物线", "parabola"},
    {"高中代数三角", "正弦曲线", "sine"},
    {"高中代数三角", "正弦型函数", "sine_type"},
    {"高中代数三角", "余弦曲线", "cosine"},
    {"高中代数三角", "正切曲线", "tangent"},
    {"高中代数三角", "余切曲线", "cotangent"},
    {"高中代数三角", "反正弦曲线", "arcsine"},
    {"高中代数三角", "反余弦曲线", "arccosine"},
    {"高中代数三角", "区间，不等式", "intervals"},
    {"高中代数三角", "椭圆", "ellipse"},
    {"高中代数三角", "轴对称", "axial_symmetry"},
    {"高中代数三角", "角概念推广(正角)", "positive_angle"},
    {"高中代数三角", "角概念推广(负角)", "negative_angle"},

    {"高中几何", "正方体", "cube"},
    {"高中几何", "圆环的形成", "torus_formation"},
    {"高中几何", "圆柱的形成", "cylinder_formation"},
    {"高中几何", "圆锥的形成", "cone_formation"},
    {"高中几何", "圆台的形成", "frustum_formation"},
    {"高中几何", "球体的形成", "sphere_formation"},
    {"高中几何", "曲线旋转", "curve_revolution"},
    {"高中几何", "正方体侧面展开", "cube_unfolding"},
    {"高中几何", "正方体侧面展开(分时动画)", "cube_unfolding_staged"},
    {"高中几何", "棱锥与棱台的关系", "pyramid_and_frustum"},
    {"高中几何", "半球的体积", "hemisphere_volume"},
    {"高中几何", "三垂线线定理", "three_perpendiculars"},
    {"高中几何", "斜棱柱的体积(平移动画)", "oblique_prism"},

    {"其它", "积分区域", "integral_region"},
    {"其它", "活塞运动", "piston"},
    {"其它", "弹簧振子", "spring_oscillator"},
    {"其它", "单摆", "pendulum"},

    // The components the solid and curve commands merge into the open document.
    {"组件", "圆锥", "component_cone"},
    {"组件", "圆柱", "component_cylinder"},
    {"组件", "圆台", "component_frustum"},
    {"组件", "圆管", "component_tube"},
    {"组件", "四棱锥", "component_pyramid"},
    {"组件", "四面体", "component_tetrahedron"},
    {"组件", "四棱台", "component_square_frustum"},
    {"组件", "球体", "component_sphere"},
};

}  // namespace

std::span<const char* const> Examples::Tabs() { return TabNames; }
std::span<const TExampleEntry> Examples::Entries() { return Table; }

QByteArray Examples::Document(const QString& File)
{
  QFile Resource(QStringLiteral(":/examples/") + File + QStringLiteral(".vxl"));
  return Resource.open(QIODevice::ReadOnly) ? Resource.readAll() : QByteArray();
}

bool Examples::OpenInPlace(TMainForm& Window, const QByteArray& Packed)
{
  if (!CurrentPage)
    return false;
  // The example replaces the document: unsaved work is offered for saving first.
  if (CurrentPage->AskSave() == TMessageAnswer::Cancel)
    return false;
  Window.GridNoShowNClick();
  CurrentPage->ClearAll();
  // A new document: a later save asks for a file name instead of overwriting the last one opened.
  CurrentPage->NewDocument();
  Window.UpdateControls(nullptr);
  CurrentPage->RecalcAll();
  const bool Loaded = CurrentPage->LoadFromString(Packed, true, true);
  // The view of the document's mode, as opening a file sets it up.
  Window.SetDimension(CurrentPage->D2D3, false);
  Window.UpdatePixelScale();
  CurrentPage->RefreshAll();
  CurrentPage->RecalcAll();
  CurrentPage->Modified = false;
  CurrentPage->UpdateCaption();
  if (UndoLink)
    UndoLink->Restart();  // undo returns to the example, never to the document before it
  Window.Board()->update();
  return Loaded;
}

QString Examples::LibraryAddress()
{
  QSettings Settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vexlor"), QStringLiteral("Vexlor"));
  return Settings.value(QStringLiteral("ExampleLibrary/Address"), QStringLiteral("https://vexlor.example.org/kejian"))
      .toString();
}

// The menus and tool bars of the main window (see MenuTables.h).
#include "ui/MenuTables.h"

// Tells the user that holding x, y or z moves along that axis, and that Ctrl drags an object
// horizontally in space mode. Change it together with the key handling.
const char* const StatusHelpText = "分别按下x,y,z键可在相应轴向移动，3D状态按住Ctrl键可水平拖动对象";
// Captions and patterns alternate between the bars: two pairs, documents first and then all files.
// Qt's own file dialogs expect filters parted by two semicolons, so the text must be converted
// before it goes to one.
const char* const DocumentFilter = "Vexlor文件(*.vxl)|*.vxl|所有文件|*.*";

namespace {

// ---- Menu bar ----

const TItemDef FileItems[] = {
    Item("ID_FILE_NEW", "新建"),
    Item("ID_FILE_OPEN", "打开").Keys("Ctrl+O"),
    Item("N5", "插入"),
    Item("N1", "打开例子"),
    Item("ID_FILE_CLOSE", "关闭"),
    Separator(),
    Item("ID_FILE_SAVE", "保存").Keys("Ctrl+S"),
    Item("ID_FILE_SAVEAS", "另存为"),
    Item("SavePictureN", "保存图片").Hidden(),
    Separator(),
    Item("ID_SYS_QUIT", "退出系统"),
    // The recent files follow here.
};

// Check items are those whose handlers read the mark: ID_VIEW_STATUS starts checked and its
// handler shows the status bar when it is. ID_VIEW_D2D3 and N165 are plain items because their
// handlers flip a state kept elsewhere, in ConvertD2D3Btn and in the visibility of a scene node.
const TItemDef ViewItems[] = {
    CheckItem("ID_VIEW_FULLSCREEN", "全屏/视窗  (F11或Esc)"),
    CheckItem("ID_VIEW_STATUS", "状态条").Checked(),
    CheckItem("ID_VIEW_TOOL", "绘图工具箱").Checked(),
    Separator(),
    Item("ID_VIEW_D2D3", "二/三维切换"),
    Item("N165", "三视图"),
    Item("N178", "三视图设置"),
    Item("ScreenAdjustN", "屏幕调整").Inert(),
    Separator(),
    Item("gob1", "建立与(*.vxl)文件的关联"),
    CheckItem("noUseSkinN", "不使用皮肤"),
};

// The list is flat: SubMenu opens a level and SubMenuEnd closes the innermost one, so every
// opening needs its end. The transparency menu sits inside another submenu, hence the two ends in
// a row. Key names in these captions are only text; a real shortcut is given with Keys, as in
// FileItems. Line widths carry ten times the caption as tag (3 has 30), point sizes the caption
// itself. For the text size, 1 and -1 belong to the items that grow and shrink it, 12 to 36 to the
// fixed sizes.
const TItemDef EditItems[] = {
    Item("ID_EDIT_Undo", "撤消(Ctrl+z)"),
    Item("ID_EDIT_REDO", "重做(Ctrl+Shift+z)"),
    Separator(),
    Item("ID_EDIT_DEL", "删除"),
    Item("ID_EDIT_CLEAR", "清除全部"),
    CheckItem("ID_EDIT_COPY_RECT", "复制区域"),
    Item("PasteN", "粘贴(Ctrl+v)"),
    Item("SelectAllN", "全选"),
    Separator(),
    Item("N44", "填充颜色"),
    SubMenu("", "线条大小"),
    Item("LineWidth1", "1").WithTag(10),
    Item("LineWidth2", "2").WithTag(20),
    Item("LineWidth3", "3").WithTag(30),
    Item("LineWidth4", "4").WithTag(40),
    Item("LineWidth5", "5").WithTag(50),
    Item("LineWidth6", "6").WithTag(60),
    Item("LineWidth7", "7").WithTag(70),
    Item("LineWidth8", "8").WithTag(80),
    Item("LineWidth9", "9").WithTag(90),
    Item("N1004", "10").WithTag(100),
    SubMenuEnd(),
    SubMenu("", "实线/虚线"),
    Item("ShiXianN", "实线"),
    Item("XueXianN", "虚线"),
    SubMenuEnd(),
    SubMenu("", "线条类型"),
    Item("LineZhi", "直线"),
    Item("LineXianDuan", "线段"),
    Item("LineSheXian1", "射线1"),
    Item("LineSheXian2", "射线2"),
    Item("LineArrow1", "箭头1"),
    Item("LineArrow2", "箭头2"),
    SubMenuEnd(),
    SubMenu("", "线"),
    Item("N14", "线条颜色"),
    SubMenuEnd(),
    SubMenu("", "点大小"),
    Item("PointSize1", "1").WithTag(1),
    Item("PointSize2", "2").WithTag(2),
    Item("PointSize3", "3").WithTag(3),
    Item("PointSize4", "4").WithTag(4),
    Item("PointSize5", "5").WithTag(5),
    Item("N61", "6").WithTag(6),
    Item("N73", "7").WithTag(7),
    Item("N81", "8").WithTag(8),
    Item("N92", "9").WithTag(9),
    Item("N102", "10").WithTag(10),
    Item("N151", "15").WithTag(15),
    Item("N204", "20").WithTag(20),
    Item("N303", "30").WithTag(30),
    SubMenuEnd(),
    SubMenu("", "点"),
    Item("ID_VIEW_HidePoint", "显示/隐藏所有点"),
    Item("ID_VIEW_HideWord", "显示/隐藏选中点标注"),
    SubMenuEnd(),
    SubMenu("", "平面/几何体"),
    SubMenu("", "透明度"),
    Item("SetColorAlphaN", "0%").WithTag(0),
    Item("N101", "10%").WithTag(10),
    Item("N201", "20%").WithTag(20),
    Item("N301", "30%").WithTag(30),
    Item("N401", "40%").WithTag(40),
    Item("N501", "50%").WithTag(50),
    Item("N601", "60%").WithTag(60),
    Item("N701", "70%").WithTag(70),
    Item("N801", "80%").WithTag(80),
    Item("N901", "90%").WithTag(90),
    Item("N1001", "100%").WithTag(99),
    SubMenuEnd(),
    SubMenuEnd(),
    SubMenu("", "文本字号"),
    Item("LabFontSizeAdd", "增大").WithTag(1),
    Item("LabFontSizeReduce", "缩小").WithTag(-1),
    Item("LabFontSizeXS", "小小号").WithTag(12),
    Item("LabFontSizeS", "小号").WithTag(18),
    Item("LabFontSizeM", "默认").WithTag(24),
    Item("LabFontSizeL", "大号").WithTag(30),
    Item("LabFontSizeXL", "加大号").WithTag(36),
    SubMenuEnd(),
    Separator(),
    Item("HideSelectObjN", "隐藏选中对象"),
    Item("N8", "显示所有隐藏"),
};

// Hints say what must be selected first, and the order can matter: for the perpendicular to a line
// the first point is the one it passes through, and the second and third fix the line. The
// perpendicular to a plane needs four points in the same way, the last three fixing the plane. A
// new item that depends on the order of selection should say so in its hint.
const TItemDef ConstructItems[] = {
    Item("ID_MID_POINT", "中点").WithHint("取选中直线的中点"),
    Item("DengFen3N", "三等分"),
    Item("DengFenNN", "n等分点"),
    Item("ID_CROSS_POINT", "交点"),
    Item("PointLinePlaneN", "交点(直线与平面)"),
    Item("N51", "重心(自由点)"),
    Item("N52", "重心(动态跟踪)"),
    Item("ID_POINTONOBJ", "目标上的点").WithHint("在选中对象上取点"),
    Item("N63", "批量添加点"),
    Separator(),
    Item("ID_LINE_CONNECT", "连线").WithHint("连结选中的两点"),
    Item("ID_LINE_PINGXING", "平行线"),
    Item("ID_LINE_MID_ANG", "角平分线").WithHint("先选中三个点"),
    Item("ID_LINE_QIE", "切线"),
    Item("ID_LINE_CHUI", "点到直线的垂线").WithHint("过第一点作第二第三点所在直线的垂线"),
    Item("ID_LINE_FACE_CHUI", "点到平面的垂线").WithHint("过第一点作第二、三、四点所在平面的垂线"),
    Separator(),
    Item("ID_CIRCLE_2POINT", "以圆心和一点划圆"),
    Item("ID_CIRCLE_R_POINT", "以圆心和半径划圆"),
    Item("ID_CIRCLE_3POINT", "过三点的圆"),
    Item("ID_RAD_3POINT", "过三点的弧"),
    Item("ID_SPRING_ADD", "画弹簧"),
    Separator(),
    Item("N7", "过不在同一直线上三个点（n个点）的平面"),
    Item("ID_FACE_FILL", "填充平面").WithHint("选中要填充平面的各顶点"),
    Item("N13", "过一条直线和直线外一点的平面"),
    Item("N19", "过一点并且垂直于一条直线的平面"),
    Item("N66", "过两条平行或相交直线的平面"),
    Separator(),
    SubMenu("", "实体对象"),
    Item("N171", "长方体"),
    Item("N173", "圆柱"),
    Item("N174", "圆锥"),
    Item("N177", "圆台"),
    Item("N176", "圆柱(空心)"),
    Item("N175", "球"),
    Item("N181", "正十二面体"),
    Item("N182", "正二十面体"),
    SubMenuEnd(),
    Item("N162", "创建曲面"),
    Item("N47", "生成旋转体"),
    Item("N36", "积分标记"),
    Separator(),
    Item("N58", "添加角标记"),
    Item("N168", "添加线标签"),
    Item("ID_ADD_FUN_Expression", "方程"),
    Item("N6", "插入图片"),
};

// The two marking items come first because they name the centre and the axis that reflections and
// rotations refer to. Ctrl+C in the copy caption is text only and sets up no shortcut.
const TItemDef TransformItems[] = {
    Item("ID_TRANSLATE_MARKCENTER", "标识中心"),
    Item("ID_TRANSLATE_MARKAXE", "标识对称（旋转）轴"),
    Separator(),
    Item("ID_TRANSLATE_AXE", "轴对称"),
    Item("ID_TRANSLATE_CENTER", "中心对称"),
    Item("ID_TRANSLATE_ROTATE", "中心旋转(缩放)"),
    Item("N85", "轴旋转(缩放)"),
    Item("ID_TRANSLATE_MOVE", "平移").WithHint("作选中直线的平行线"),
    Item("CopyN", "复制(Ctrl+C)"),
    Separator(),
    Item("N59", "动态点（公式计算）"),
};

// Three groups in order of use: the controller, the kinds of animation, and the buttons that set a
// value or switch visibility. Per-object commands are in AnimationPopupItems, where tags tell the
// two sorts of object apart.
const TItemDef AnimationItems[] = {
    Item("AddAminateCtrlN", "动画控制器"),
    Separator(),
    Item("N40", "旋转动画"),
    Item("N35", "轨迹动画"),
    Item("N158", "平移动画"),
    Item("N87", "颜色动画"),
    Item("N167", "显隐动画"),
    Item("N49", "旋转体动画"),
    Item("N96", "积分区域动画"),
    Separator(),
    Item("N54", "定值按钮"),
    Item("N97", "显隐按钮"),
};

// The tags of the last group choose the coordinate: 1, 2 and 3 for x, y and z, and 10 for all of
// them together. The coordinates submenu of PointItems uses the same four values under other ids,
// so a change of meaning has to be made in both tables.
const TItemDef VariableItems[] = {
    Item("N11", "添加变量"),
    Item("N71", "计算"),
    Separator(),
    Item("ID_M_D", "距离"),
    Item("ID_M_L", "长度"),
    Item("ID_M_K", "斜率"),
    Item("ID_M_LINEANG", "倾斜角"),
    Item("ID_M_ANG", "角度").WithHint("三点构成的角"),
    Separator(),
    Item("ID_M_R", "半径"),
    Item("ID_M_C", "周长"),
    Item("ID_M_AREA", "面积"),
    Item("ID_M_CENTERANG", "圆心角"),
    Item("ID_M_ARC", "弧度"),
    Item("ID_M_ARC_L", "弧长"),
    Separator(),
    Item("ID_M_XYZ", "坐标").WithTag(10),
    Item("ID_M_X", "x").WithTag(1),
    Item("ID_M_Y", "y").WithTag(2),
    Item("ID_M_Z", "z").WithTag(3),
};

// WorldAxeN and AxeTestN are marked hidden but keep their place and id. As with the text size in
// EditItems, AxeFontAddN and AxeFontReduceN carry a change of 1 or -1, while the submenu after
// them offers fixed sizes.
const TItemDef AxesItems[] = {
    Item("AxeShuZhuN", "数轴"),
    Item("JiZuoBiaoN", "极坐标系"),
    Item("AxeNumberN", "数值坐标系"),
    Item("AxeAngN", "角度坐标系"),
    Item("AxeHuDuN", "弧度坐标系"),
    CheckItem("WorldAxeN", "坐标轴").Hidden(),
    Item("AxeTestN", "测试").Hidden(),
    Separator(),
    Item("ID_CURVE_D2", "自定义曲线"),
    Item("N62", "不等式、区间"),
    SubMenu("", "拟合曲线"),
    Item("CubicsplineN", "三次样条拟合曲线(Cubicspline)"),
    Item("BeziercurveN", "贝塞尔曲线(Bézier curve)"),
    SubMenuEnd(),
    Separator(),
    Item("N2", "隐藏/显示刻度"),
    Item("N98", "隐藏/显示刻度值"),
    Item("AxeFontAddN", "加大字号").WithTag(1),
    Item("AxeFontReduceN", "减小字号").WithTag(-1),
    SubMenu("", "指定字号"),
    Item("N82", "8").WithTag(8),
    Item("N93", "9").WithTag(8),
    Item("N104", "10").WithTag(10),
    Item("N121", "12").WithTag(12),
    Item("N141", "14").WithTag(14),
    Item("N161", "16").WithTag(16),
    Item("N203", "20").WithTag(20),
    Item("N241", "24").WithTag(24),
    Item("N281", "28").WithTag(28),
    Item("N321", "32").WithTag(32),
    Item("N403", "36").WithTag(36),
    SubMenuEnd(),
};

// The last three entries are marked hidden, which leaves the about box and the list of shortcuts.
const TItemDef HelpItems[] = {
    Item("ID_HELP_ABOUT", "关于..."),
    Item("ID_HELP_SHOTCUT", "快捷方式说明 "),
    Separator(),
    Item("Help_JiaoChen", "十分钟教程").Hidden(),
    Item("Help_Report", "问题反馈").Hidden(),
    Item("ID_HELP_VISITWEB", "访问主页").Hidden(),
};

// The order here is the order of the rows MainMenuTable hands out. The rows refer to the item
// arrays by name, so a new array must stand above this table. CurveMenu and DeveloperMenu have no
// items of their own and set the last member, which the other rows leave at its default. In a
// caption, & marks the letter that opens the menu with Alt, here Alt+F for the file menu.
const TMenuDef MainMenus[] = {
    {"FileMenu", "文件(&F)", FileItems},
    {"ViewMenu", "视图", ViewItems},
    {"EditMenu", "编辑", EditItems},
    {"ConstructMenu", "作图", ConstructItems},
    {"TransformMenu", "变换", TransformItems},
    {"AnimationMenu", "动画", AnimationItems},
    {"VariableMenu", "变量", VariableItems},
    {"AxesMenu", "坐标系", AxesItems},
    {"HelpMenu", "帮助", HelpItems},
    {"CurveMenu", "曲线", {}, true},
    {"DeveloperMenu", "开发菜单", {}, true},
};

// ---- Pop-up menus of the board ----

const TItemDef EmptyBoardItems[] = {
    Item("PopNewN", "新建"),
    Item("PopCloseN", "关闭"),
    Separator(),
    Item("PopUndoN", "撤消"),
    Item("PopRedoN", "重做"),
    Separator(),
    Item("PopD2D3N", "2/3D切换"),
    Item("PopGridShowN", "显示网格").Inert(),
    Item("PopSelectAllN", "全选"),
    Item("N146", "显示所有隐藏"),
    Item("N155", "隐藏所有点标记"),
    Item("ClearAllTail", "擦除追踪轨迹"),
    Separator(),
    Item("PopExampleN", "课件库"),
};

// SingleColorN is opened and closed at once: the table gives it no entries, but its id lets code
// find it. The named widths share the scale of the numbered ones, ten per unit, so the finest has
// 5, half of width 1, and the medium one has 20, the same as width 2. The ids differ from those in
// EditItems for the same choice: tag 30 is N310 here and LineWidth3 there.
const TItemDef LineItems[] = {
    Item("N113", "属性"),
    Separator(),
    Item("N128", "在线上作点"),
    CheckItem("LineTailN", "轨迹跟踪"),
    Item("ClearLineTailN", "擦除跟踪轨迹"),
    SubMenu("SingleColorN", "颜色"),
    SubMenuEnd(),
    Item("N133", "渐变颜色"),
    SubMenu("", "线条大小"),
    Item("N107", "极细").WithTag(5),
    Item("N108", "细线").WithTag(10),
    Item("N109", "中等").WithTag(20),
    Item("N110", "粗线").WithTag(40),
    SubMenu("", "其它"),
    Item("N132", "1").WithTag(10),
    Item("N210", "2").WithTag(20),
    Item("N310", "3").WithTag(30),
    Item("N410", "4").WithTag(40),
    Item("N511", "5").WithTag(50),
    Item("N610", "6").WithTag(60),
    Item("N710", "7").WithTag(70),
    Item("N810", "8").WithTag(80),
    Item("N910", "9").WithTag(90),
    Item("N105", "10").WithTag(100),
    SubMenuEnd(),
    SubMenuEnd(),
    SubMenu("", "实线/虚线"),
    Item("ShiXianPopN", "实线"),
    Item("XueXianPopN", "虚线"),
    SubMenuEnd(),
    SubMenu("LineTypePopN", "类型"),
    Item("LineZhi1", "直线"),
    Item("LineXianDuan1", "线段"),
    Item("LineSheXian11", "射线→"),
    Item("LineSheXian21", "射线←"),
    Item("LineArrow11", "箭头→"),
    Item("LineArrow21", "箭头←"),
    SubMenuEnd(),
    Item("LineReverseN", "反向"),
    Item("LineMaskasAxeN", "标记对称(旋转)轴"),
    Item("LineLengthN", "长度"),
    Item("LineKN", "斜率"),
    Separator(),
    Item("N129", "隐藏"),
};

// The two trail items are check items without a group number, so the table itself does not make
// one exclude the other. Point sizes use the caption as tag, without the factor of ten of the line
// widths; the four named sizes repeat 1 to 4. PointColorN is an empty submenu like SingleColorN in
// LineItems. Ids are compared with their case, so y1 and z1 must keep the small letter wherever
// they are wired.
const TItemDef PointItems[] = {
    Item("N114", "属性"),
    Separator(),
    CheckItem("TailAsLineN", "轨迹跟踪(连线)"),
    CheckItem("TailAsPointN", "轨迹跟踪(点)"),
    Item("ClearTailN", "擦除跟踪轨迹").Hidden(),
    SubMenu("PointColorN", "颜色"),
    SubMenuEnd(),
    SubMenu("", "点大小"),
    Item("N116", "很小").WithTag(1),
    Item("N118", "稍小").WithTag(2),
    Item("N119", "中等").WithTag(3),
    Item("N120", "较大").WithTag(4),
    SubMenu("", "其它"),
    Item("N143", "1").WithTag(1),
    Item("N211", "2").WithTag(2),
    Item("N311", "3").WithTag(3),
    Item("N411", "4").WithTag(4),
    Item("N512", "5").WithTag(5),
    Item("N611", "6").WithTag(6),
    Item("N711", "7").WithTag(7),
    Item("N811", "8").WithTag(8),
    Item("N911", "9").WithTag(9),
    Item("N1010", "10").WithTag(10),
    Item("N152", "15").WithTag(15),
    Item("N205", "20").WithTag(20),
    Item("N304", "30").WithTag(30),
    Item("N404", "40").WithTag(40),
    SubMenuEnd(),
    SubMenuEnd(),
    Item("N126", "隐藏/显示标签"),
    Item("N127", "修改标签"),
    Item("N131", "标记中心"),
    Item("ConvertToFreePointN", "转为自由点"),
    SubMenu("", "坐标"),
    Item("N135", "坐标").WithTag(10),
    Item("N136", "x坐标").WithTag(1),
    Item("y1", "y坐标").WithTag(2),
    Item("z1", "z坐标").WithTag(3),
    SubMenuEnd(),
    Separator(),
    Item("N125", "隐藏"),
};

// Each transparency tag is the percentage in its caption, so 0 means opaque; an entry for 35%
// would take tag 35. PlaneColorN gets no entries from the table.
const TItemDef PlaneItems[] = {
    Item("PlanePropertyN", "属性"),
    Separator(),
    SubMenu("PlaneColorN", "颜色"),
    SubMenuEnd(),
    Item("PlaneReverseN", "反向"),
    SubMenu("", "透明度"),
    Item("N01", "0%").WithTag(0),
    Item("N513", "5%").WithTag(5),
    Item("N1011", "10%").WithTag(10),
    Item("N206", "20%").WithTag(20),
    Item("N305", "30%").WithTag(30),
    Item("N405", "40%").WithTag(40),
    Item("N503", "50%").WithTag(50),
    Item("N603", "60%").WithTag(60),
    Item("N703", "70%").WithTag(70),
    Item("N803", "80%").WithTag(80),
    Item("N903", "90%").WithTag(90),
    Item("N951", "95%").WithTag(95),
    Item("N1005", "100%").WithTag(100),
    SubMenuEnd(),
    Item("N164", "标签"),
};

// Tag 1: the items of an animation, tag 2: the items of an animation controller.
const TItemDef AnimationPopupItems[] = {
    Item("AminatePropertyN", "属性").WithTag(1),
    Item("N160", "隐藏").WithTag(1),
    Item("SetAminateModeN1", "运行一次").WithTag(2),
    Item("SetAminateModeN2", "单向运动→").WithTag(2),
    Item("SetAminateModeN3", "单向运动←").WithTag(2),
    Item("SetAminateModeN4", "往复运动").WithTag(2),
    Item("SetDurationN", "运动时长").WithTag(2),
    Item("SetLoopValueN", "设定循环区间").WithTag(2),
    Item("SetAminateVisibleN", "显示/隐藏动画明细").WithTag(2),
    Item("SetVarVisibleN", "显示/隐藏变量明细").WithTag(2),
};

// PropertyN is marked inert, as are the tool buttons that need no command of their own; only
// DisplayN is left to act.
const TItemDef MeasureItems[] = {
    Item("DisplayN", "显示设置"),
    Item("PropertyN", "属性").Inert(),
};

// A single entry still gets its own table, so that pictures have a row in PopupMenus like the
// other kinds of object.
const TItemDef PictureItems[] = {
    Item("N88", "属性"),
};

// ---- Drop-down menus of the tool buttons ----

const TItemDef GridItems[] = {
    Item("GridShowN", "显示网格").Image(imGridShow),
    Item("GridAlignN", "显示并吸附网格").Image(imGridAlign),
    Item("GridNoShowN", "不显示网格").Image(imGridNoShow),
};

// The number 1 puts both entries into one radio group, of which only one can be checked. The
// checked entry has the same picture, imCircle2P, as CircleBtn in LeftButtons; if another entry is
// to be checked at the start, change the button's picture too.
const TItemDef CircleToolItems[] = {
    RadioItem("PointPointCircle", "两点圆", 1).Checked().Image(imCircle2P),
    RadioItem("PointRCircle", "点径圆", 1).Image(imCircleR),
};

// A radio group as in CircleToolItems, with its own checked entry. Exactly one entry should be
// checked here, so that the pen has a shape before the user opens the menu.
const TItemDef PenToolItems[] = {
    RadioItem("PenFreeN", "画笔", 1).Checked(),
    RadioItem("PenLineN", "直线", 1),
    RadioItem("PenRectN", "矩形", 1),
    RadioItem("PenEllipseN", "椭圆形", 1),
};

// Flat figures and solids, opened from ToolButton29 through the name MutiFace. Some shapes also
// appear in ConstructItems under other ids, for example the cylinder as YuanZhuN here and N173
// there, so each id needs its own wiring. The id n27 begins with a small letter.
const TItemDef FigureItems[] = {
    SubMenu("", "平面对象"),
    Item("N21", "正三角形"),
    Item("N22", "正四边形"),
    Item("N24", "正五边形"),
    Item("N26", "正六边形"),
    Item("n27", "正n边形"),
    Item("PlaneN", "平面"),
    SubMenuEnd(),
    SubMenu("", "空间对象"),
    Item("Bulk", "正方体"),
    Item("FourFaceBulk", "四面体"),
    Item("LengZhui4", "四棱锥"),
    Item("LengTaiN", "棱台"),
    Item("YuanZhuN", "圆柱"),
    Item("YuanZhuiN", "圆锥"),
    Item("YuanTaiN", "圆台"),
    Item("BallN", "球体"),
    SubMenuEnd(),
};

// Fill and line colour repeat the commands N44 and N14 of the edit menu under ids of their own.
// ColorToolBtn, which opens this menu, is inert, so the work is left to these entries.
const TItemDef ColorToolItems[] = {
    Item("ColorBrushN", "填充颜色"),
    Item("TextColorN", "文字颜色"),
    Item("ColorPenN", "线条颜色"),
    SubMenu("", "透明度"),
    Item("N02", "0%").WithTag(0),
    Item("N510", "5%").WithTag(5),
    Item("N103", "10%").WithTag(10),
    Item("N202", "20%").WithTag(20),
    Item("N302", "30%").WithTag(30),
    Item("N402", "40%").WithTag(40),
    Item("N502", "50%").WithTag(50),
    Item("N602", "60%").WithTag(60),
    Item("N702", "70%").WithTag(70),
    Item("N802", "80%").WithTag(80),
    Item("N902", "90%").WithTag(90),
    Item("N1002", "95%").WithTag(95),
    Item("N1003", "100%").WithTag(99),
    SubMenuEnd(),
};

// The first entry offers the same library as PopExampleN in the menu of the empty board, but under
// its own id.
const TItemDef ExampleToolItems[] = {
    Item("ExampleLibN", "课件库"),
    Item("N100", "向导"),
};

// The first seven rows are the right-click menus of the board, the last six the drop-down menus of
// tool buttons. A button finds its menu by name: the string in MainButtons or LeftButtons must
// match the one here letter for letter, and the compiler does not notice a difference. Captions
// are empty because none of these menus stands on the menu bar.
const TMenuDef PopupMenus[] = {
    {"PopupMenuEmpty", "", EmptyBoardItems},
    {"PopupMenuLine", "", LineItems},
    {"PopupMenuPoint", "", PointItems},
    {"PopupMenuPlane", "", PlaneItems},
    {"PopupMenuAminate", "", AnimationPopupItems},
    {"PopupMenuMeasure", "", MeasureItems},
    {"PopupMenuImg", "", PictureItems},
    {"GridMenu", "", GridItems},
    {"CircleN", "", CircleToolItems},
    {"PenN", "", PenToolItems},
    {"MutiFace", "", FigureItems},
    {"ColorMenu", "", ColorToolItems},
    {"ExampleMenu", "", ExampleToolItems},
};

// ---- Tool bars ----

constexpr TButtonDef Button(const char* name, const char* hint, int image)
{
  // Values are assigned by position, so their order must follow the members of TButtonDef. The
  // members not given keep their defaults until a chained call such as WithTag or Inert sets them.
  return {TButtonKind::Button, name, hint, image};
}
// For a button that holds a setting of its own, as ConvertD2D3Btn does: handlers ask with IsDown
// whether it is pressed.
constexpr TButtonDef CheckButton(const char* name, const char* hint, int image)
{
  return {TButtonKind::Check, name, hint, image};
}
// For buttons that stand for a tool or a movement of the view. One of them can still have a menu:
// CircleBtn and PenBtn add theirs with Menu and stay grouped.
constexpr TButtonDef GroupedButton(const char* name, const char* hint, int image)
{
  return {TButtonKind::Grouped, name, hint, image};
}
constexpr TButtonDef DropDownButton(const char* name, const char* hint, int image, const char* menu)
{
  // The 0 only fills the member between picture and menu; without it the menu name would land in
  // the wrong place.
  return {TButtonKind::DropDown, name, hint, image, 0, menu};
}
// Sets the kind alone, so a separator has no name and cannot be looked up.
constexpr TButtonDef ButtonSeparator() { return {TButtonKind::Separator}; }

// SetDimension knows GridBtn, ConvertD2D3Btn and HandleViewBtn by these names and releases every
// other button of the bar, so a renamed button must be renamed there too. GridBtn is inert because
// its menu does the work; SetGrid replaces its picture later, and imGridShow is only the one it
// starts with. The font buttons carry 1 and -1 as the direction of the change.
const TButtonDef MainButtons[] = {
    Button("ToolButton1", "关于...", imAbout),
    Button("FontAddBtn", "字体增大", imFontAdd).WithTag(1),
    Button("FontReduceBtn", "字体缩小", imFontReduce).WithTag(-1),
    DropDownButton("GridBtn", "网格显示设置", imGridShow, "GridMenu").Inert(),
    CheckButton("ConvertD2D3Btn", "2D/3D状态转换", imConvertD2D3),
    ButtonSeparator(),
    GroupedButton("ZoomInBtn", "放大", imZoomIn),
    GroupedButton("UnZoomBtn", "原始状态", imUnZoom),
    GroupedButton("ZoomOutBtn", "缩小", imZoomOut),
    GroupedButton("TurnLeftBtn", "左移/左旋转", imTurnLeft),
    GroupedButton("TurnUpBtn", "上移/上旋转", imTurnUp),
    GroupedButton("TurnDownBtn", "下移/下旋转", imTurnDown),
    GroupedButton("TurnRightBtn", "右移/右旋转", imTurnRight),
    CheckButton("HandleViewBtn", "手动移动/旋转画面", imHandleView),
    Button("SpeedUpBtn", "加速(旋转、平移、缩放)", imSpeedUp),
    Button("SpeedDownBtn", "减速(旋转、平移、缩放)", imSpeedDown),
    ButtonSeparator(),
    Button("ObjectViewBtn", "对象列表", imObjectView),
    DropDownButton("ExampleBtn", "向导", imExample, "ExampleMenu"),
};

// The tools are states the board's mouse handling reads: they need no command of their own.
const TButtonDef LeftButtons[] = {
    GroupedButton("SelectBtn", "进入选择模式", imSelect).Inert(),
    GroupedButton("PointBtn", "取点，定比分点", imPoint).Inert(),
    GroupedButton("LineBtn", "画线", imLine).Inert(),
    GroupedButton("CircleBtn", "添加圆", imCircle2P).Menu("CircleN").Inert(),
    GroupedButton("TextBtn", "添加文本/显示/隐藏字母", imText).Inert(),
    GroupedButton("PenBtn", "画笔", imPen).Menu("PenN").Inert(),
    ButtonSeparator(),
    Button("FillFaceBtn", "填充平面", imFillFace),
    Button("ToolButton37", "添加方程曲线", imCurve),
    DropDownButton("ToolButton29", "多面体", imPolyhedron, "MutiFace"),
    DropDownButton("ColorToolBtn", "颜色", imColor, "ColorMenu").Inert(),
    Button("DeleteObject", "删除选中对象", imDelete),
};

// Its buttons are the ones SetDimension goes through on each change of mode; those of LeftToolBar
// are not touched by that loop.
const TToolBarDef MainToolBar = {"ToolBarMain", "", 40, 40, MainButtons};
const TToolBarDef LeftToolBar = {"ToolBarLeft", "控制器", 39, 38, LeftButtons};

}  // namespace

// The tables are local to this source file, so these four functions are the way to them. The
// arrays live as long as the program, so the views and references handed out stay valid and the
// caller frees nothing.
std::span<const TMenuDef> MainMenuTable() { return MainMenus; }
std::span<const TMenuDef> PopupMenuTable() { return PopupMenus; }
// Returned by reference, so callers share the one constant definition.
const TToolBarDef& MainToolBarTable() { return MainToolBar; }
const TToolBarDef& LeftToolBarTable() { return LeftToolBar; }

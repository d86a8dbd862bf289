// The whole scene library in one include.
#pragma once

#include "scene/Camera.h"
#include "scene/Fonts.h"
#include "scene/Lines.h"
#include "scene/Materials.h"
#include "scene/Picking.h"
#include "scene/SceneNode.h"
#include "scene/Solids.h"
#include "scene/Texts.h"
#include "scene/Timers.h"
#include "scene/VectorGeometry.h"

#pragma once

// Every ready-made action, for code that uses many of them.
#include "engine/actions/ActionAnimate.h"
#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionDelay.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSpawn.h"
#include "engine/scene/Action.h"

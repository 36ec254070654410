#pragma once

// What a screen usually needs of the engine.

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

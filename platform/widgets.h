#pragma once

// The widget toolkit: widgets laid out on the 720 x 1280 logical screen, drawn above the
// world, with pointer and keyboard input. See platform/widgets/Widget.h for the screen space.
#include "platform/widgets/BackKey.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiCanvas.h"
#include "platform/widgets/Widget.h"

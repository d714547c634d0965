// The whole platform layer.
#pragma once
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"

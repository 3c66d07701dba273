#pragma once
#include "clock_window/TF1.h"
#include "platform/system/Fine.h"

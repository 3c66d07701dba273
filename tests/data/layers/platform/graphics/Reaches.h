#pragma once
#include "platform/system/Fine.h"
#include "clock_window/TF1.h"

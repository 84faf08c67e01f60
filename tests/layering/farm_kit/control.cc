#include "framework/page.h"
#include "farm/farm_kit.h"

// The farm kit builds on the page template.
#include "farm/farm_kit.h"

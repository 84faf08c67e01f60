#include "framework/page.h"
#include "activities/activity_pages.h"

// The page folders never include each other.
#include "activities/activity_pages.h"

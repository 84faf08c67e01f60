// The headless backend runs on the engine alone.
#include "book/page_registry.h"

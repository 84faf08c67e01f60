// The page folders never include each other.
#include "info/info_pages.h"

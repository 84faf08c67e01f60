#include "framework/page.h"
#include "info/info_pages.h"

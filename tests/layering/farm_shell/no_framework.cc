// The page template builds on the shell.
#include "framework/page.h"

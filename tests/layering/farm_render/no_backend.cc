// The backends build on the renderer, not the other way round.
#include "backend/desktop/desktop_app.h"

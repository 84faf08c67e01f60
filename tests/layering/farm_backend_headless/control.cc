#include "platform/engine.h"
#include "backend/headless/headless_app.h"

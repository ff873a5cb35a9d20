// Breaks the layers: the base includes the engine.
#include "engine/preview/preview.h"

// Keeps the layers: a stage folder of the engine uses the list.
#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include <string>

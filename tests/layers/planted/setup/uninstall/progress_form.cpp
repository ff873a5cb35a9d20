// Keeps the layers: a window of the uninstaller.
#include <QWidget>
#include "setup/toolbox/manifest.h"

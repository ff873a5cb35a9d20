// Breaks the layers: the command line uses the windows.
#include "ui/gui_user_interface.h"

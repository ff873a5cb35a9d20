// Breaks the layers: a program uses another.
#include "shellext/hand_to_brixtol.h"

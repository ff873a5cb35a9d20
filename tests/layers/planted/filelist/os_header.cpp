// Breaks the layers: the operating system outside platform/.
#include <unistd.h>

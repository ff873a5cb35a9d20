// Breaks the layers: a file stream outside platform/.
#include <fstream>

// Breaks the layers: Qt in the engine.
#include <QString>

#include "game/moventa.h"

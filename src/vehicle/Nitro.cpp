#include "vehicle/Nitro.h"

#include "vehicle/AIVehicle.h"

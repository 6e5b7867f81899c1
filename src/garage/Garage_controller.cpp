#include "garage/Garage_controller.h"

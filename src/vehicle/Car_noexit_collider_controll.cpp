#include "vehicle/Car_noexit_collider_controll.h"

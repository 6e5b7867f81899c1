#include "services/reclam_controller.h"

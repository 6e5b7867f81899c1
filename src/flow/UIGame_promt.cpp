#include "flow/UIGame_promt.h"

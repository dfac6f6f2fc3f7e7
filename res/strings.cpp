#include "res/strings.h"

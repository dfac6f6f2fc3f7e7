/*
 * Defines the program's one edition value, which starts as public.
 */
#include "platform/edition.h"

int EditionMode = 1;

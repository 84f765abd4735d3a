/*
 * Holds the shared ruler scale, zeroed at start, so DrawScale draws nothing until sizes and a
 * position are set.
 */
#include "RulerScale.h"

RulerScaleControl ActiveRulerScale;

/*
 * Fills a card from level values, leaving covers empty.
 */
#include "data/CCardInfo.h"

CCardInfo::CCardInfo(int32_t x, int32_t y, int32_t r, int32_t id, int32_t prop, int32_t index)
    : x(x), y(y), r(r), id(id), prop(prop), index(index) {}

// The error of a layout that cannot be used: a layout file or remembered
// layout that fails the tree checks, or a tree the dock master cannot save.
#pragma once

#include "core/ETracedError.h"

class EDockLayoutError : public ETracedError
{
public:
    using ETracedError::ETracedError;
};

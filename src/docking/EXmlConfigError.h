// The error of an XML configuration file that cannot be read or written:
// not well formed, not a configuration document, or a failing disk.
#pragma once

#include "core/ETracedError.h"

class EXmlConfigError : public ETracedError
{
public:
    using ETracedError::ETracedError;
};

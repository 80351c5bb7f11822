#pragma once
#include "data/AthFile.h"
#include "data/DisplayContent.h"
#include "data/Records.h"

#include "config/Language.h"

// The page "自动厚度" of a crawler run: the four header values (total, groups,
// lower and upper limit with the length unit) and the file panels. A run
// carries no parameter block, so the unit and the probe name are those of
// the parameter set decoded last (`last`).
DisplayContent showAthHeader(const AthHeader& header, const FileHeader& last,
    const MessageLookup& messages = qOverload<int>(&MessageTable));

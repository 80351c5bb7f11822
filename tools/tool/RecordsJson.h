#pragma once
#include "data/Dispatch.h"
#include "data/Records.h"

#include <QJsonArray>
#include <QJsonObject>

struct SOFT_INFO_STR;

// The records and texts of a decoded file as JSON, every field under its own name.
QJsonObject ModelToJson(const SOFT_INFO_STR& model);
QJsonObject ParametersToJson(const BWY60S_PARA& params);
QJsonObject ResultsToJson(const BWY60S_RESULT& results);
QJsonArray TraceToJson(const TraceSampleList& samples);
QJsonArray HeaderToJson(const BWY60S_FILE_SET& file, const SOFT_INFO_STR& model);
// The control texts keyed by control name, srgAllPara as a list of 81
// strings, and the settings-tab model field cxTSet12.
QJsonObject DisplayToJson(const DecodedFile& decoded);
// The whole object that `tavrine-tool decode` prints.
QJsonObject DecodedFileToJson(const DecodedFile& decoded, const SOFT_INFO_STR& model);

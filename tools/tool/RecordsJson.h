#pragma once
#include "data/Dispatch.h"
#include "data/Records.h"

#include <QJsonArray>
#include <QJsonObject>

struct InstrumentModel;

// The records and texts of a decoded file as JSON, every field under its own name.
QJsonObject modelToJson(const InstrumentModel& model);
QJsonObject parametersToJson(const InstrumentSettings& params);
QJsonObject resultsToJson(const GateResults& results);
QJsonArray traceToJson(const TraceSampleList& samples);
QJsonArray headerToJson(const FileHeader& file, const InstrumentModel& model);
// The thickness section under the instrument's names: W (the ten words),
// RowPrefix ... ValueCount, Notes (the model's note lines) and Values, each
// reading as { value, flags, name }.
QJsonObject thicknessToJson(const ThicknessRecord& thickness);
// The pages keyed by the names of the window's controls, srgAllPara as a list of 81
// strings, and the settings-tab model field cxTSet12.
QJsonObject displayToJson(const DecodedFile& decoded);
// A crawler run: the header fields and its groups, each with its values.
QJsonObject crawlerRunToJson(const AthHeader& header, const AthGroupList& groups);
// The whole object that `tavrine-tool decode` prints.
QJsonObject decodedFileToJson(const DecodedFile& decoded, const InstrumentModel& model);

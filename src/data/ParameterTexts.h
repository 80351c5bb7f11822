#pragma once
#include "data/DisplayContent.h"
#include "data/Records.h"

struct InstrumentModel;

// The panels above the pages, the file header page, the parameter page
// (cxText1..16) and column 1 of srgAllPara for the current parameter set.
// Starts from an emptied display, as every file does.
DisplayContent ShowParameters(const FileHeader& file, const InstrumentModel& model, const MessageLookup& messages);

// The text tables of the parameter display. An index outside its table
// shows the index itself, so a damaged or newer file still reads sensibly.
QString OnOffText(int flag, const MessageLookup& messages);
QString ProbeTypeText(ProbeType probeType, const MessageLookup& messages);
QString TxRxModeText(TxRxMode mode, const MessageLookup& messages);
QString DetectionText(Detection detection, const MessageLookup& messages);
QString FilterBandText(int filterIndex, const InstrumentModel& model);
QString GainStepText(const InstrumentSettings& p, const InstrumentModel& model);
QString GateLogicText(GateLogic logic, const MessageLookup& messages);
// The velocity as the parameter page shows it: "0.0000" in inch units, else a plain number.
QString VelocityText(const InstrumentSettings& p);

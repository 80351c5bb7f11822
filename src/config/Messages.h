#pragma once

// The numbered messages of the language files: MessageGroup[n] of the
// section "Translations_Pub", read with MessageTable(). The numbers are
// fixed by the language files every instrument family ships, so each name
// keeps its number; the words come from the file of the chosen language.
// A message that is the first of a run read by position (a caption list,
// the rows of a page) is named for the run and marked so.
enum class Msg : int {
    // Record navigator hints: first, previous, next, last (read by position).
    FirstRecord = 0,
    PreviousRecord = 1,
    NextRecord = 2,
    LastRecord = 3,

    // Status bar and the link.
    ConnectedSuffix = 4,    // " connected", after the port name
    InstrumentIdPrefix = 5, // "Instrument ID: ", before the identifier
    NotConnected = 6,
    NothingToTransfer = 7,
    InformationCaption = 8,
    TransferComplete = 9,

    // Chart axis titles.
    SoundPathAxis = 10,
    AmplitudeAxis = 11,

    // Thickness file, page "数据库格式": the numbering of the measuring points
    // (a heading per numbering, then captions followed by their value).
    NumberingSequential = 12,
    FirstPointNumberCaption = 13,
    RowLengthCaption = 14,
    NumberingRowColumn = 15,
    LettersCaption = 16,
    FirstRowCaption = 17,
    LastRowCaption = 18,
    FirstColumnCaption = 19,
    PointsPerRowCaption = 20,
    AutoAdvanceCaption = 21,
    NumberingCustom = 22,
    RowCountCaption = 23,
    RowPrefixCaption = 24,
    RowStartCaption = 25,
    RowStepCaption = 26,
    ColumnSuffixCaption = 27,
    // Head line of the thickness list.
    PointHeading = 28,
    ThicknessHeading = 29,
    NoteHeading = 30,

    Resending = 31, // "No reply, sending again - attempt", before the count
    InstrumentNotResponding = 32,
    CommunicationErrorCaption = 33,
    TransferFailed = 34,
    TransferErrorCaption = 35,
    Disconnecting = 36,
    ClearCacheQuestion = 37,
    ConfirmCaption = 38,
    Transferring = 39,
    SaveDone = 40,
    SaveDataCaption = 41,
    SaveFailed = 42,

    // Reports: a parameter set or a crawler run has none (under ReportCaption).
    NoReportForKind = 43,
    ReportCaption = 44,
    ReportTemplateMissing = 45,
    ReportNotOpened = 46,
    ReportTitle = 47,
    ReportDateFormat = 48, // the format of the date and time on a report

    // "There are still " <count> " file(s) in the cache that were not saved ... Exit anyway?"
    UnsavedFilesHead = 49,
    UnsavedFilesTail = 50,
    PortOpenFailed = 51,
    // "The cache still holds " <count> " group(s) of data in the cache!"
    CachedGroupsTail = 52,

    // Titles of the stored-files grid.
    StoredFileNumberTitle = 53,
    StoredDateTitle = 54,
    StoredFileNameTitle = 55,
    StoredFileTypeTitle = 56,
    StoredDescriptionTitle = 57,
    StoredDataTitle = 58,
    // File kind filter of the stored files.
    AllFiles = 59,
    ParameterSets = 60,
    AScans = 61,
    ThicknessFiles = 62,
    // Sort order of the stored files.
    SortAutomatic = 63,
    SortByDateSaved = 64,
    SortByFileName = 65,
    SortByFileType = 66,

    ChooseFilesToDownload = 67,
    WarningCaption = 68,
    DescriptionEmpty = 69,
    CachedGroupsHead = 70,
    FileTooLarge = 71,

    // Parameter values.
    TxRxSingle = 74,
    TxRxDual = 75,
    TxRxThrough = 76,
    DetectionFullWave = 77,
    DetectionPositiveHalf = 78,
    DetectionNegativeHalf = 79,
    DetectionRf = 80,
    ProbeStraightBeam = 81,
    ProbeAngleBeam = 82,
    Off = 83,
    On = 84,

    // Stored files: recall and delete.
    NothingToRecall = 85,
    RecallDataCaption = 86,
    NothingToDelete = 87,
    DeleteCaption = 88,
    DeleteSelectedQuestion = 89,
    ConfirmDeletionCaption = 90,
    // "Delete all" <file kind> "records from the database? ..."
    DeleteAllQuestionHead = 91,
    DeleteAllQuestionTail = 92,
    // A file of the wrong kind: export takes only parameter sets, waveforms
    // and thickness files; an upload only a file that fits the instrument.
    FileDoesNotMatch = 93,
    UpgradeQuestion = 94,

    // The spreadsheet report forms' own captions and headings.
    ReportFormTitle = 95,
    ReportNumberCaption = 96,
    InstrumentModelCaption = 97,
    TestDateCaption = 98,
    FlawPositionCaption = 99,

    // Parameter values.
    PulseSpike = 100,
    PulseSquareWave = 101,
    Low = 102,
    Medium = 103,
    High = 104,
    NoAlarm = 105,
    AlarmBuzzer = 106,
    AlarmBuzzerAndLamp = 107,
    MeasureFromInitialPulse = 108,
    MeasureFromInterfaceEcho = 109,
    GateA = 110,
    GateLogicPositive = 111,
    GateLogicNegative = 112,
    InterfaceTracking = 113,
    GateB = 114,
    InterfaceGate = 115,
    TtlDac = 116,
    AlarmModeGate = 117,
    AlarmModeDac = 118,
    AlarmBelowLowLimit = 119,
    AlarmAboveHighLimit = 120,
    AlarmOutsideLimits = 121,
    AlarmMultiEcho = 122,
    SurfaceFlat = 123,
    SurfaceCurved = 124,
    ReflectorBackWall = 125,
    ReflectorFlatBottomHole = 126,
    ReflectorSideDrilledHole = 127,
    ScanByTime = 128,
    ScanByEncoder = 129,
    ScanContinuous = 130,
    ScanSinglePass = 131,

    // The flaw detection record's headings and the captions of the places
    // the inspector fills in by hand.
    GeneralInformationHeading = 132,
    ProjectCaption = 133,
    InspectionSiteCaption = 134,
    ResponsibleUnitCaption = 135,
    ClientCaption = 136,
    WorkpieceHeading = 137,
    MaterialCaption = 138,
    HeatTreatmentCaption = 139,
    SurfaceRoughnessCaption = 140,
    ProbeHeading = 141,
    CouplantCaption = 142,
    InstrumentSettingsHeading = 143,
    SensitivitySettingsHeading = 144,
    MeasurementResultsHeading = 145,
    FlawRecordHeading = 146,
    FlawAssessmentHeading = 147,
    FlawPlaceCaption = 148,
    FlawDepthCaption = 149,
    IndicatedLengthCaption = 150,
    EchoAmplitudeCaption = 151,
    FlawTypeCaption = 152,
    FlawGradeCaption = 153,
    FlawResultCaption = 154,
    AcceptanceStandardCaption = 155,
    AcceptanceLevelCaption = 156,
    InspectorCaption = 157,
    InspectionResultCaption = 158,
    TechnicalSupervisorCaption = 159,
    ReviewerCaption = 160,
    ReportDateCaption = 161,

    AutomaticThicknessFiles = 162,
    // Crawler pass directions up, down, left, right, 163..166 in order (read by position).
    DirectionNames = 163,
    NoAnalysableGroups = 167,
    AnalysisFinishedShowResults = 168,

    // Workpiece and filter windows.
    ChooseWorkpiece = 169,
    // Titles of the filter conditions, 170..176 in order.
    WorkpieceNumberTitle = 170,
    FilterIndexTitle = 171,
    FilterCodeTitle = 172,
    FilterThicknessTitle = 173,
    FilterWidthTitle = 174,
    FilterUpperLimitTitle = 175,
    FilterLowerLimitTitle = 176,
    DeleteFilterQuestion = 177,
    WorkpieceNameTitle = 178,
    ValueTitle = 179,
    DeleteWorkpieceQuestion = 191,
    WorkpieceFieldsRequired = 192,
    WorkpieceNumberExists = 193,
    TooManyLocalFiles = 194,
    ShutdownQuestion = 195,
    UploadParameterSetQuestion = 196,

    // 200..: the row names of the all-parameters list, in row order.
    ParameterListFirstRow = 200,
};

// The number of a message, for code that counts through a run of messages.
constexpr int messageNumber(Msg m)
{
    return static_cast<int>(m);
}

/*
 * Turns database outcomes into text for the user: a failed open becomes the engine's words with
 * the path, and a refused write becomes its message and caption.
 */
#include "database/DatabaseOutcome.h"

QString openFailureText(const DatabaseOpenOutcome& outcome)
{
    // A location that could not even be read has no path to show (a
    // connection URL may hold a password).
    if (outcome.path.isEmpty())
        return outcome.engineText;
    // The path goes on a second line, after the engine's words.
    return QStringLiteral("%1\n%2").arg(outcome.engineText, outcome.path);
}

UserText refusalText(const StoreOutcome& outcome)
{
    // Done and EngineFailed fall through to an empty text; the engine's own words are shown by the
    // caller.
    switch (outcome.status) {
    case StoreStatus::FieldsRequired:
        return Msg::WorkpieceFieldsRequired;
    case StoreStatus::TextTooLong:
        return UserText::program("TextTooLong").arg(outcome.field).arg(outcome.limit);
    case StoreStatus::NumberExists:
        return Msg::WorkpieceNumberExists;
    case StoreStatus::ChangedByAnother:
        return UserText::program("WorkpieceChangedByAnother");
    case StoreStatus::RemovedByAnother:
        return UserText::program("WorkpieceRemovedByAnother");
    case StoreStatus::NothingChosen:
        return Msg::NothingToDelete;
    case StoreStatus::Done:
    case StoreStatus::EngineFailed:
        break;
    }
    return {};
}

Msg refusalCaption(const StoreOutcome& outcome)
{
    // Only NothingChosen gets the delete caption; every other status, Done included, gets the
    // information caption.
    return outcome.status == StoreStatus::NothingChosen ? Msg::DeleteCaption : Msg::InformationCaption;
}

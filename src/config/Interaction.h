#pragma once
#include "config/Messages.h"

#include <QString>
#include <QStringList>

// How the logic talks to the user. The logic never opens a window: it asks
// this interface, and the main window answers with real dialogs, the
// command-line tool on the terminal, tests with scripted answers. Messages
// travel as names of the message table (Msg); the edge turns them into words.
enum class MessageIcon { Information, Warning, Error, Question };

class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box: text message `textMsg`, caption message `captionMsg`.
    virtual void showMessage(Msg textMsg, Msg captionMsg, MessageIcon icon) = 0;
    // A message box with a text composed by the caller (texts that join
    // several messages and numbers), caption message `captionMsg`.
    virtual void showText(const QString& text, Msg captionMsg, MessageIcon icon) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, Msg captionMsg) = 0;
    // An unexpected error for the general error handler (its text as is).
    virtual void showError(const QString& text) = 0;
    // Status bar panel 1: progress of the current exchange ("" empties it).
    virtual void setStatus(const QString& text) { (void)text; }
};

// An interaction that answers nothing and records what it was told; the
// default for code run without a user (benchmarks, batch tools).
class SilentInteraction : public Interaction {
public:
    void showMessage(Msg textMsg, Msg captionMsg, MessageIcon) override
    {
        messages << textMsg;
        (void)captionMsg;
    }
    void showText(const QString& text, Msg, MessageIcon) override { texts << text; }
    bool askYesNo(const QString& text, Msg) override
    {
        texts << text;
        return answerYes;
    }
    void showError(const QString& text) override { errors << text; }
    void setStatus(const QString& text) override { status = text; }

    QList<Msg> messages;
    QStringList texts;
    QStringList errors;
    QString status;
    bool answerYes = true;
};

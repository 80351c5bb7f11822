#pragma once
#include "config/Messages.h"
#include "config/UserText.h"

#include <QString>
#include <QStringList>

// How the logic talks to the user. The logic never opens a window: it asks
// this interface, and the main window answers with real dialogs, the
// command-line tool on the terminal, tests with scripted answers. Messages
// travel as ids with their values (UserText: a numbered message, a program
// text by name, values); the edge turns them into words. No composed prose
// crosses this interface, only the system's own error texts in showError.
enum class MessageIcon { Information, Warning, Error, Question };

class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box with `text` under the caption message `captionMsg`.
    virtual void showMessage(const UserText& text, Msg captionMsg, MessageIcon icon) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const UserText& question, Msg captionMsg) = 0;
    // A question whose Yes goes on with what the user has just asked for
    // ("The analysis is finished. Show the results?"): Yes is the answer the
    // Enter key gives. A question that destroys something is askYesNo, where
    // Enter answers No.
    virtual bool askToGoOn(const UserText& question, Msg captionMsg) { return askYesNo(question, captionMsg); }
    // An unexpected error for the general error handler: the text the
    // database engine or the system gave, as is.
    virtual void showError(const QString& text) = 0;
};

// An interaction that answers nothing and records what it was told; the
// default for code run without a user (benchmarks, batch tools). A message
// that is one numbered message is kept as its id, any other text and every
// question in words.
class SilentInteraction : public Interaction {
public:
    void showMessage(const UserText& text, Msg captionMsg, MessageIcon) override
    {
        if (const auto m = text.message())
            messages << *m;
        else
            texts << text.toString();
        (void)captionMsg;
    }
    bool askYesNo(const UserText& question, Msg) override
    {
        texts << question.toString();
        return answerYes;
    }
    void showError(const QString& text) override { errors << text; }

    QList<Msg> messages;
    QStringList texts;
    QStringList errors;
    bool answerYes = true;
};

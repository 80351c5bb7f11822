#pragma once
#include "config/Messages.h"

#include <QString>

#include <optional>
#include <vector>

// Words for the user, carried as ids and values and put into the user's
// language only where they are shown: one of the numbered messages (Msg), a
// program text of the section [Tavrine_Texts] by name with the values for
// its %1, %2, ..., a value shown as it is (a number, a port's path, the
// system's own reason), or several of these in a row ("Delete" + count +
// "files?"). The logic builds these; the edge (message boxes, the tool, the
// tests) reads the ids or turns them into text with toString().
class UserText {
public:
    enum class Kind { Message, Program, Value };

    UserText() = default;
    UserText(Msg message); // NOLINT: a numbered message is a text as it stands

    // A numbered message by its number, for lists of messages read by
    // position (the captions of a record's fields).
    static UserText numbered(int number) { return UserText(static_cast<Msg>(number)); }
    // The program text `name`; its %n places are filled by arg().
    static UserText program(const char* name);
    // A value that is shown as it is, in every language.
    static UserText value(const QString& text);
    static UserText value(qint64 number);

    // Fills the next %n place of the program text this ends with.
    UserText& arg(const UserText& value);
    UserText& arg(const QString& value) { return arg(UserText::value(value)); }
    UserText& arg(qint64 number) { return arg(UserText::value(number)); }
    // This text followed by `next`.
    UserText operator+(const UserText& next) const;

    // The text in the language loaded now.
    QString toString() const;
    // The numbered message when the text is exactly one, without values.
    std::optional<Msg> message() const;
    // The program text's name when the text is exactly one.
    QString programName() const;
    bool isEmpty() const { return m_parts.empty(); }

private:
    struct Part {
        Kind kind = Kind::Value;
        Msg message = Msg::InformationCaption;
        QString text; // the program text's name, or the value
        std::vector<UserText> args;
    };
    std::vector<Part> m_parts;
};

/*
 * Builds text for the user as a list of parts, each with its own argument list; a part is a
 * message id, a program text named in Latin-1, or a literal value. Nothing is translated until
 * toString, which looks up each part at that moment and fills in its arguments. message() and
 * programName() recognise a text that is exactly one such part.
 */
#include "config/UserText.h"

#include "config/Language.h"

UserText::UserText(Msg message)
{
    Part part;
    part.kind = Kind::Message;
    part.message = message;
    m_parts.push_back(std::move(part));
}

UserText UserText::program(const char* name)
{
    UserText t;
    Part part;
    part.kind = Kind::Program;
    part.text = QString::fromLatin1(name);
    t.m_parts.push_back(std::move(part));
    return t;
}

UserText UserText::value(const QString& text)
{
    UserText t;
    Part part;
    part.kind = Kind::Value;
    part.text = text;
    t.m_parts.push_back(std::move(part));
    return t;
}

UserText UserText::value(qint64 number)
{
    return value(QString::number(number));
}

// The argument belongs to the last part only; on an empty text it is dropped.
UserText& UserText::arg(const UserText& value)
{
    if (!m_parts.empty())
        m_parts.back().args.push_back(value);
    return *this;
}

UserText UserText::operator+(const UserText& next) const
{
    UserText joined = *this;
    // Parts are appended as they are, each keeping its own arguments.
    joined.m_parts.insert(joined.m_parts.end(), next.m_parts.begin(), next.m_parts.end());
    return joined;
}

QString UserText::toString() const
{
    QString out;
    for (const Part& part : m_parts) {
        QString text;
        switch (part.kind) {
        case Kind::Message:
            text = MessageTable(part.message);
            break;
        case Kind::Program:
            text = programText(part.text.toLatin1().constData());
            break;
        case Kind::Value:
            text = part.text;
            break;
        }
        // One place at a time, lowest number first, as QString::arg fills them.
        for (const UserText& a : part.args)
            text = text.arg(a.toString());
        out += text;
    }
    return out;
}

std::optional<Msg> UserText::message() const
{
    // A message that has arguments is not a plain message, so it gives nullopt.
    if (m_parts.size() == 1 && m_parts.front().kind == Kind::Message && m_parts.front().args.empty())
        return m_parts.front().message;
    return std::nullopt;
}

QString UserText::programName() const
{
    if (m_parts.size() == 1 && m_parts.front().kind == Kind::Program)
        return m_parts.front().text;
    return QString();
}

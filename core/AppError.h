#pragma once

#include <QString>

#include <exception>

// The one error type of the program: a failure that carries the message the user sees.
// Handlers let it travel to the default error display instead of returning codes.
class AppError : public std::exception
{
public:
    explicit AppError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

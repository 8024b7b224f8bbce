#pragma once

#include <QByteArray>

#include <cstddef>

// A literal's bytes, NUL bytes included, so that fixtures need no counted lengths.
template<std::size_t N>
QByteArray withNul(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

#pragma once

#include "Prefectures.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <vector>

// Where Debian's skkdic-extra installs the dictionary, and the name of a copy beside the executable.
inline constexpr const char *DebianPostalDictionaryPath = "/usr/share/skk/SKK-JISYO.zipcode";
inline constexpr const char *PostalDictionaryFileName = "SKK-JISYO.zipcode";

// SKK's public-domain postal code dictionary: EUC-JP lines such as "1000001 /東京都千代田区千代田/",
// several addresses separated by '/', comment lines starting with ';'.
//
// Nothing is read until the first lookup, so that start-up never pays for it. That lookup reads the
// file once and indexes it: the raw bytes stay, with a sorted vector of (code, offset) beside them,
// and only the addresses a lookup returns are ever decoded.
class PostalDictionary
{
public:
    explicit PostalDictionary(QString path);

    const QString &path() const { return m_path; }
    bool isLoaded() const { return m_loaded; }

    // The addresses filed under seven ASCII digits, in the file's order; none for a code it lacks.
    // Throws AppError when the file cannot be read.
    QStringList lookup(QStringView code);

private:
    struct Entry
    {
        quint32 code;
        quint32 offset; // of the '/' that opens the entry's addresses
        friend bool operator<(const Entry &a, const Entry &b) { return a.code < b.code; }
    };

    void load();

    QString m_path;
    QByteArray m_bytes;
    std::vector<Entry> m_entries;
    QStringDecoder m_decoder;
    bool m_loaded = false;
};

// The copy beside the executable when there is one, else the installed one; empty when neither exists.
QString findPostalDictionary(const QString &executablePath);

// Seven ASCII digits from a typed code: half- or full-width digits, with one hyphen (any mark that
// stands for one in a number input, NumberMarks.h) allowed between the third and the fourth. Empty for
// anything else.
QString normalizedPostalCode(QStringView typed);

// Seven ASCII digits from a text that is a whole postal code and nothing else, as it is pasted or an
// input method commits it: normalizedPostalCode's forms, after an optional postal mark (〒100-0005),
// with blanks around allowed. Empty for anything else.
QString postalCodeInText(QStringView text);

struct SplitAddress
{
    qint32 prefecture = NoPrefecture;
    QString rest;
};

// The prefecture of PrefectureList that the address starts with, and what follows it; NoPrefecture
// and the whole address when it starts with none of them.
SplitAddress splitAddress(QStringView address);

/*
 * Derives the SCRAM-SHA-256 verifier text from a password. The password is mapped, normalised and
 * checked first; when a check refuses it, its plain UTF-8 bytes are used instead, so preparation
 * has no failure to report. The bytes then pass through PBKDF2, two keyed hashes and one plain
 * hash, and the parts are joined as base64. The overload without a salt draws one and calls the
 * other, and nothing is kept between calls.
 */
#include "database/scramverifier.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <initializer_list>
#include <utility>

namespace {

using Bereik = std::pair<char32_t, char32_t>;

bool InBereiken(char32_t c, std::initializer_list<Bereik> bereiken)
{
    for (const Bereik& b : bereiken)
        if (c >= b.first && c <= b.second)
            return true;
    return false;
}

// Blanks other than the ASCII blank; they become a blank.
bool IsAndereSpatie(char32_t c)
{
    // U+200B is in this list and in that of IsOnzichtbaar; the mapping asks this function first,
    // so that character becomes a blank and is not dropped.
    return InBereiken(c, {{0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200B}, {0x202F, 0x202F}, {0x205F, 0x205F},
                          {0x3000, 0x3000}});
}

// Characters that are dropped (soft hyphen, joiners, variation selectors...).
bool IsOnzichtbaar(char32_t c)
{
    return InBereiken(c, {{0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x1806, 0x1806}, {0x180B, 0x180D}, {0x200B, 0x200D},
                          {0x2060, 0x2060}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}});
}

// Characters that may not remain after mapping and normalisation: controls,
// private use, non-characters, surrogates, characters that change the
// display, tags, and characters unassigned in Unicode 3.2.
bool IsVerboden(char32_t c)
{
    if (IsAndereSpatie(c))
        return true;
    if (InBereiken(c, {{0x0000, 0x001F}, {0x007F, 0x009F}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x180E, 0x180E},
                       {0x200C, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2063}, {0x206A, 0x206F}, {0x2FF0, 0x2FFB},
                       {0xD800, 0xDFFF}, {0xE000, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFD},
                       {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xF0000, 0x10FFFF},
                       {0x0340, 0x0341}}))
        return true;
    // Catches the last two code points of every plane: 0x1FFFE and 0x1FFFF both give 0xFFFE under
    // this mask.
    if ((c & 0xFFFE) == 0xFFFE)
        return true;
    // A character newer than Unicode 3.2, such as the emoji U+1F600, therefore makes the whole
    // password fall back to its raw bytes.
    return QChar::category(c) == QChar::Other_NotAssigned || QChar::unicodeVersion(c) > QChar::Unicode_3_2;
}

bool IsAscii(const QString& tekst)
{
    for (QChar c : tekst)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

QByteArray ScramWachtwoordBytes(const QString& wachtwoord)
{
    const QByteArray ruw = wachtwoord.toUtf8();
    if (IsAscii(wachtwoord))
        return ruw;
    QList<uint> gemapt;
    // Runs over code points, not UTF-16 units, so a surrogate pair is judged as one character.
    for (uint c : wachtwoord.toUcs4()) {
        if (IsAndereSpatie(c))
            gemapt << uint(' ');
        else if (!IsOnzichtbaar(c))
            gemapt << c;
    }
    // Makes different spellings of one text equal: "e" followed by U+0301 becomes the single
    // character U+00E9.
    const QString genormaliseerd =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(gemapt.constData()), gemapt.size()).normalized(QString::NormalizationForm_KC);
    bool rechtsNaarLinks = false, linksNaarRechts = false;
    const QList<uint> tekens = genormaliseerd.toUcs4();
    // A password of soft hyphens alone is empty after the mapping; its raw bytes keep it from
    // becoming an empty password.
    if (tekens.isEmpty())
        return ruw;
    for (uint c : tekens) {
        if (IsVerboden(c))
            return ruw;
        const QChar::Direction richting = QChar::direction(c);
        // Digits and blanks set neither flag, so they may stand between letters of either
        // direction.
        rechtsNaarLinks |= richting == QChar::DirR || richting == QChar::DirAL;
        linksNaarRechts |= richting == QChar::DirL;
    }
    if (rechtsNaarLinks) {
        // Right-to-left text must not mix with left-to-right letters and must
        // begin and end with a right-to-left character.
        const auto rtl = [](uint c) {
            return QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL;
        };
        // A Hebrew letter followed by "1" ends in a digit and falls back to the raw bytes; with
        // another Hebrew letter after the digit it passes.
        if (linksNaarRechts || !rtl(tekens.first()) || !rtl(tekens.last()))
            return ruw;
    }
    return genormaliseerd.toUtf8();
}

QString MaakScramVerifier(const QString& wachtwoord, const QByteArray& zout, int iteraties)
{
    const QByteArray gezouten = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                   ScramWachtwoordBytes(wachtwoord), zout, iteraties, 32);
    // The first argument is the message and the second the key; both are byte arrays, so swapping
    // them would compile and give a wrong verifier.
    const QByteArray clientSleutel =
        QMessageAuthenticationCode::hash("Client Key", gezouten, QCryptographicHash::Sha256);
    const QByteArray serverSleutel =
        QMessageAuthenticationCode::hash("Server Key", gezouten, QCryptographicHash::Sha256);
    // The text carries the hash of the client key, not the client key itself.
    const QByteArray opgeslagen = QCryptographicHash::hash(clientSleutel, QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iteraties)
        .arg(QString::fromLatin1(zout.toBase64()), QString::fromLatin1(opgeslagen.toBase64()),
             QString::fromLatin1(serverSleutel.toBase64()));
}

QString MaakScramVerifier(const QString& wachtwoord)
{
    QByteArray zout(16, '\0');
    // fillRange counts in 32-bit words: 16 bytes are 4 words. A salt length that is no multiple of
    // 4 would leave its last bytes zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(zout.data()), zout.size() / 4);
    return MaakScramVerifier(wachtwoord, zout);
}

/*
 * Keeps a settings text as a plain list of lines and looks keys up by scanning it, so comments,
 * blank lines and order survive an edit. ZetTekst fills the list and Tekst writes it out again. In
 * between, reads, writes and deletes ask ZoekSectie for the line range of a section and work on
 * the lines inside it. Nothing is cached beside the lines, so a change shows at the next read.
 */
#include "shell/gebruikersinstellingen.h"

#include "foundation/cp1252.h"
#include "foundation/tavfout.h"

namespace {

// Gives the name between the brackets, or an empty string for a line that is no header. "[]" also
// gives an empty string and therefore does not end the section above it.
QString SectieNaam(const QString& regel)
{
    const QString r = regel.trimmed();
    if (r.size() >= 2 && r.startsWith(QLatin1Char('[')) && r.endsWith(QLatin1Char(']')))
        return r.mid(1, r.size() - 2).trimmed();
    return QString();
}

QString SleutelNaam(const QString& regel)
{
    // Only the first '=' separates, so "a=b=c" has key "a". A line that starts with '=' or ';' has
    // no key.
    const qsizetype is = regel.indexOf(QLatin1Char('='));
    if (is <= 0 || regel.trimmed().startsWith(QLatin1Char(';')))
        return QString();
    return regel.left(is).trimmed();
}

}  // namespace

// Matches without regard to case and takes the first header of that name; the next named header,
// even one with the same name, ends the range. When the section is missing both results stay -1.
void TGebruikersInstellingen::ZoekSectie(const QString& sectie, qsizetype& kop, qsizetype& eind) const
{
    kop = -1;
    eind = -1;
    for (qsizetype i = 0; i < m_regels.size(); ++i) {
        const QString naam = SectieNaam(m_regels[i]);
        if (naam.isEmpty())
            continue;
        if (kop >= 0) {
            eind = i;
            return;
        }
        if (naam.compare(sectie, Qt::CaseInsensitive) == 0)
            kop = i;
    }
    if (kop >= 0)
        eind = m_regels.size();
}

QString TGebruikersInstellingen::ReadString(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    qsizetype kop = -1, eind = -1;
    ZoekSectie(sectie, kop, eind);
    for (qsizetype i = kop + 1; kop >= 0 && i < eind; ++i)
        if (SleutelNaam(m_regels[i]).compare(sleutel, Qt::CaseInsensitive) == 0) {
            QString w = m_regels[i].mid(m_regels[i].indexOf(QLatin1Char('=')) + 1).trimmed();
            // One pair of quotes is removed after trimming, so spaces inside the quotes are kept.
            // A lone quote character stays as it is.
            if (w.size() >= 2 && w.startsWith(QLatin1Char('"')) && w.endsWith(QLatin1Char('"')))
                w = w.mid(1, w.size() - 2);
            return w;
        }
    return standaard;
}

void TGebruikersInstellingen::WriteString(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    // All names and the value are checked before the list is touched, so a throw leaves the
    // settings unchanged. A line break in any of them would split into extra lines when the text
    // is read back.
    for (const QString& t : {sectie, sleutel})
        if (t.trimmed().isEmpty() || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')) ||
            t.contains(QLatin1Char(']')) || t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char(';')))
            throw ETavFout(QStringLiteral("Ongeldige naam in instellingen: ") + t);
    if (waarde.contains(QLatin1Char('\n')) || waarde.contains(QLatin1Char('\r')) || sleutel.contains(QLatin1Char('=')))
        throw ETavFout(QStringLiteral("Ongeldige waarde voor ") + sleutel);
    const QString regel = sleutel + QLatin1Char('=') + waarde;
    qsizetype kop = -1, eind = -1;
    ZoekSectie(sectie, kop, eind);
    if (kop < 0) {
        m_regels << QLatin1Char('[') + sectie + QLatin1Char(']') << regel;
        return;
    }
    // A new key goes after the last non-blank line, which keeps the blank lines before the next
    // header in place. With "[A]", "x=1", "", "[B]" the last filled index is 1 and the key is
    // inserted at 2.
    qsizetype laatste = kop;
    for (qsizetype i = kop + 1; i < eind; ++i) {
        if (SleutelNaam(m_regels[i]).compare(sleutel, Qt::CaseInsensitive) == 0) {
            m_regels[i] = regel;
            return;
        }
        if (!m_regels[i].trimmed().isEmpty())
            laatste = i;
    }
    m_regels.insert(laatste + 1, regel);
}

void TGebruikersInstellingen::ReadSection(const QString& sectie, QStringList& lijst)
{
    lijst.clear();
    qsizetype kop = -1, eind = -1;
    ZoekSectie(sectie, kop, eind);
    for (qsizetype i = kop + 1; kop >= 0 && i < eind; ++i)
        if (const QString s = SleutelNaam(m_regels[i]); !s.isEmpty())
            lijst << s;
}

void TGebruikersInstellingen::ReadSections(QStringList& lijst)
{
    lijst.clear();
    for (const QString& r : m_regels)
        if (const QString naam = SectieNaam(r); !naam.isEmpty() && !lijst.contains(naam, Qt::CaseInsensitive))
            lijst << naam;
}

void TGebruikersInstellingen::DeleteKey(const QString& sectie, const QString& sleutel)
{
    qsizetype kop = -1, eind = -1;
    ZoekSectie(sectie, kop, eind);
    // Runs backwards because removeAt shifts the later lines; duplicates of the key are removed
    // too.
    for (qsizetype i = eind - 1; kop >= 0 && i > kop; --i)
        if (SleutelNaam(m_regels[i]).compare(sleutel, Qt::CaseInsensitive) == 0)
            m_regels.removeAt(i);
}

void TGebruikersInstellingen::ZetTekst(const QByteArray& tekst)
{
    // The blob is the text of a settings file: Windows-1252 as the program
    // always wrote it, or UTF-8.
    QString t = QString::fromUtf8(tekst);
    // Bytes that are not valid UTF-8 decode to the replacement character, which shows that the
    // text must be read as Windows-1252. Plain ASCII reads the same either way.
    if (t.contains(QChar::ReplacementCharacter))
        t = ib::VanCp1252(tekst);
    m_regels = t.split(QLatin1Char('\n'));
    for (QString& r : m_regels)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    // The line end after the last line leaves an empty piece in the split. Without this loop each
    // load and store would add a blank line.
    while (!m_regels.isEmpty() && m_regels.last().isEmpty())
        m_regels.removeLast();
}

QByteArray TGebruikersInstellingen::Tekst() const
{
    // Writes UTF-8 whatever the encoding was at loading, and ends each line with CR LF, the last
    // one included.
    QByteArray uit;
    for (const QString& r : m_regels)
        uit += r.toUtf8() + "\r\n";
    return uit;
}

/*
 * Holds settings lines in memory as sections with keys, and finds or makes the state object of a
 * data module. Reads and writes of a key both go through ZoekSleutel, which reports the key's line
 * as well as the place for a new one, so a write can replace, insert or append without a second
 * search.
 */
#include "database/modulestaat.h"

#include "database/datamodule.h"

namespace {

// Gives the trimmed name between the brackets, or an empty text for any other line; "[]" therefore
// does not count as a header.
QString SectieKop(const QString& regel)
{
    const QString t = regel.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

}  // namespace

// Searches the first section with this name only, as the next header ends the search. Blank lines
// do not move sectieEinde: with "[A]", "x=1", "" and "[B]", looking for y in A gives -1 and
// sectieEinde 2, so a new key lands right after x.
qsizetype TTavGeheugenIni::ZoekSleutel(const QString& sectie, const QString& sleutel, qsizetype& sectieEinde) const
{
    sectieEinde = -1;
    bool inSectie = false;
    qsizetype gevonden = -1;
    for (qsizetype i = 0; i < m_regels.size(); ++i) {
        const QString& regel = m_regels[i];
        const QString kop = SectieKop(regel);
        if (!kop.isEmpty()) {
            if (inSectie)
                return gevonden;
            inSectie = kop.compare(sectie, Qt::CaseInsensitive) == 0;
            if (inSectie)
                sectieEinde = i + 1;
            continue;
        }
        if (!inSectie)
            continue;
        if (!regel.trimmed().isEmpty())
            sectieEinde = i + 1;
        const qsizetype is = regel.indexOf(QLatin1Char('='));
        // The first of duplicate keys wins; the loop still runs on to find the section's end. A
        // line that starts with "=" has no key and is passed over.
        if (is > 0 && gevonden < 0 && regel.left(is).trimmed().compare(sleutel, Qt::CaseInsensitive) == 0)
            gevonden = i;
    }
    return gevonden;
}

bool TTavGeheugenIni::ValueExists(const QString& sectie, const QString& sleutel) const
{
    qsizetype einde = -1;
    return ZoekSleutel(sectie, sleutel, einde) >= 0;
}

QString TTavGeheugenIni::ReadString(const QString& sectie, const QString& sleutel, const QString& standaard) const
{
    qsizetype einde = -1;
    const qsizetype i = ZoekSleutel(sectie, sleutel, einde);
    if (i < 0)
        return standaard;
    const QString& regel = m_regels[i];
    // Splits at the first "=" only and keeps spaces: "pad=a=b" gives "a=b".
    return regel.mid(regel.indexOf(QLatin1Char('=')) + 1);
}

void TTavGeheugenIni::WriteString(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    qsizetype einde = -1;
    const qsizetype i = ZoekSleutel(sectie, sleutel, einde);
    const QString regel = sleutel + QLatin1Char('=') + waarde;
    if (i >= 0) {
        m_regels[i] = regel;
    } else if (einde >= 0) {
        m_regels.insert(einde, regel);
    } else {
        m_regels << QLatin1Char('[') + sectie + QLatin1Char(']') << regel;
    }
}

// The slave login and the fields about the remembered login are left as they are.
void TTavModuleStaat::WisLogin()
{
    HuidigeGebruiker = TTavGebruikerRec{};
    HuidigeOpslagtabel.clear();
    Documentgroepen.clear();
    DocumentgroepenGeladen = false;
    BeheerderVoorLogin = QString(QChar(1));
    IsBeheerderCache = false;
}

TTavModuleStaat& ModuleStaat(TTavDataModule& dm)
{
    // TTavModuleStaat has no Q_OBJECT macro, so qobject_cast cannot be used to recognise it.
    for (QObject* kind : dm.children())
        if (auto* staat = dynamic_cast<TTavModuleStaat*>(kind))
            return *staat;
    return *new TTavModuleStaat(&dm);
}

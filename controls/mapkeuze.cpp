/*
 * Keeps a newest-first list of folders, picks a start folder and tests drives. Lees and Schrijf
 * share one section and key scheme, so both must change together. StartMap relies on
 * BruikbareStandaard to turn an unusable default into an empty text, which then leads to the
 * working directory.
 */
#include "controls/mapkeuze.h"

#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstfuncties.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSectie = QStringLiteral("Directories");
QString Sleutel(int i) { return QStringLiteral("PrevDir") + QString::number(i); }
}  // namespace

void TVorigeMappen::ZetBovenaan(const QString& map) { ZetBovenaanInLijst(m_mappen, map); }

void TVorigeMappen::Lees(TTavIniFile* ini)
{
    m_mappen.clear();
    if (!ini) return;
    for (int i = 0; i < MaxVorigeMappen; ++i) {
        const QString map = ini->ReadString(kSectie, Sleutel(i), QString());
        // Skipped entries leave no gap: if only PrevDir1 is usable, it becomes item 0.
        if (IsBruikbareMap(map, false)) m_mappen << UNCPadZonderBackslash(map);
    }
}

void TVorigeMappen::Schrijf(TTavIniFile* ini) const
{
    if (!ini) return;
    for (int i = 0; i < MaxVorigeMappen && i < m_mappen.size(); ++i) ini->WriteString(kSectie, Sleutel(i), m_mappen[i]);
}

// Matches the exact text, including case. From [a, b, c], c gives [c, a, b] and d gives [d, a, b,
// c]; the length is not limited here.
void ZetBovenaanInLijst(QStringList& lijst, const QString& tekst)
{
    const qsizetype i = lijst.indexOf(tekst);
    if (i >= 0)
        lijst.move(i, 0);
    else
        lijst.prepend(tekst);
}

QString HistorieTekst(const QString& map) { return StationMetBackslash(DisplayPath(map.trimmed())); }

QString BruikbareStandaard(const QString& standaard)
{
    return IsBruikbareMap(standaard, false) ? standaard : QString();
}

QString StartMap(const QString& map, const QString& standaard)
{
    if (IsBruikbareMap(map, false)) return map;
    const QString s = BruikbareStandaard(standaard);
    return s.isEmpty() ? GeefHuidigeMap() : s;
}

QString StationNietGereedMelding(const QString& station, const QString& eigenMelding)
{
    if (!eigenMelding.isEmpty()) return eigenMelding;
    QString naam = ZonderSlash(station);
    // The message adds its own colon, so a name left as "D:" is cut to "D".
    if (naam.endsWith(u':')) naam.chop(1);
    return QStringLiteral("Station ") + naam + QStringLiteral(": is niet gereed");
}

bool StationGereed(const QString& station)
{
    const QFileInfo info(station);
    // On Unix-like systems the execute right on a directory is the right to enter it.
    return info.isDir() && info.isReadable() && info.isExecutable() && QDir(station).isReadable();
}

/*
 * Composes the client chooser's SELECT statement and the texts shown around it; it runs no query
 * itself. The same filter record drives the statement, the test whether a filter is filled and the
 * status text. The personal number goes through AlleenCijfers in each of those three, so they
 * agree on what counts as filled: a value of only dots or dashes is no filter.
 */
#include "database/klantkeuze.h"

#include "database/klantenlijst.h"
#include "database/sqlbuilders.h"
#include "foundation/tekstfuncties.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString MaakKiesPersoonSQL(const TKiesPersoonRec& rec, bool autoFilter, qint32 gebruikerID)
{
    // With autoFilter the join text takes the table's place in FROM. Both forms contain
    // TavKlanten, so the columns and conditions below work unchanged for either.
    const QString basis = autoFilter ? MaakJoinKlantenGebruiker(gebruikerID) : QStringLiteral("TavKlanten");
    const QStringList kolommen = {
        QStringLiteral("TavKlanten.ID"),           QStringLiteral("TavKlanten.Klantnummer"),
        QStringLiteral("TavKlanten.TypeKlant"),    QStringLiteral("TavKlanten.Flag"),
        QStringLiteral("TavPersonen.SoFiNummer"),  QStringLiteral("TavPersonen.Achternaam"),
        QStringLiteral("TavPersonen.Voorvoegsels"), QStringLiteral("TavPersonen.Tussenvoegsels"),
        QStringLiteral("TavPersonen.KlantID"),     QStringLiteral("TavPersonen.GeboorteDatum"),
        QStringLiteral("TavAdressen.StraatPostbus"), QStringLiteral("TavAdressen.Huisnr"),
        QStringLiteral("TavAdressen.Huisnr2"),     QStringLiteral("TavAdressen.Plaats"),
        QStringLiteral("TavAdressen.Postcode"),
    };
    // The inner join drops clients without a row in TavPersonen, while the outer join keeps
    // persons without an address, whose address columns are then NULL.
    const QString van = basis +
                        QStringLiteral(" INNER JOIN (TavPersonen LEFT OUTER JOIN TavAdressen ON TavPersonen.AdresID = "
                                       "TavAdressen.ID) ON TavPersonen.KlantID = TavKlanten.ID");
    QStringList delen = {QStringLiteral("TavKlanten.Flag = 1")};
    // Any value other than exactly "j", an empty one included, limits the list to clients without
    // an end date.
    if (rec.VoormaligeKlanten != QStringLiteral("j")) delen << QStringLiteral(" (DatumKlantTot IS NULL) ");
    delen << MaakLetterlijkeLikeConditie(QStringLiteral("TavPersonen.Achternaam"), rec.Achternaam)
          << MaakLetterlijkeLikeConditie(QStringLiteral("TavKlanten.Klantnummer"), rec.Klantnummer)
          << MaakLetterlijkeLikeConditie(QStringLiteral("TavPersonen.SoFiNummer"), AlleenCijfers(rec.SofiNummer));
    return QStringLiteral(" SELECT ") + kolommen.join(QStringLiteral(", ")) + kCrLf + QStringLiteral(" FROM ") + van +
           MaakWhere(MaakAndConditie(delen));
}

bool KiesPersoonHeeftFilter(const TKiesPersoonRec& rec)
{
    return !rec.Achternaam.isEmpty() || !AlleenCijfers(rec.SofiNummer).isEmpty() || !rec.Klantnummer.isEmpty();
}

QString KiesPersoonStatusTekst(const TKiesPersoonRec& rec)
{
    if (!KiesPersoonHeeftFilter(rec)) return {};
    QString tekst = QStringLiteral("Geselecteerd op:");
    if (!rec.Achternaam.isEmpty()) tekst += QStringLiteral("  achternaam=") + rec.Achternaam;
    const QString cijfers = AlleenCijfers(rec.SofiNummer);
    if (!cijfers.isEmpty()) tekst += QStringLiteral("  sofinummer=") + cijfers;
    if (!rec.Klantnummer.isEmpty()) tekst += QStringLiteral("  klantnummer=") + rec.Klantnummer;
    return tekst;
}

void WisKiesPersoonFilter(TKiesPersoonRec& rec)
{
    // KlantID and VoormaligeKlanten keep their values, so a chosen client survives clearing the
    // filters.
    rec.Klantnummer.clear();
    rec.Achternaam.clear();
    rec.SofiNummer.clear();
}

QString KiesPersoonNaam(const QString& voorvoegsels, const QString& tussenvoegsels, const QString& achternaam)
{
    return MetSpatie(voorvoegsels) + MetSpatie(tussenvoegsels) + achternaam;
}

QString KiesPersoonAdres(const QString& straat, const QString& huisnr, const QString& huisnr2)
{
    return MetSpatie(straat) + MetSpatie(huisnr) + huisnr2;
}

/*
 * Builds the SQL for the alert list of assessment copies, picks a row's text colour and stores the
 * alert settings. EkaAlertLijstSQL chooses the client source and the conditions, puts them behind
 * the select from EkaLijstSelect, and hands back the statement together with the values to bind.
 * The list's age limit and the grey colour rest on the same 42-day constant, so a change to it
 * moves both. No state is kept here: the caller passes in the moment "now" and the settings files.
 */
#include "workflow/ekaalertlijst.h"

#include "database/klantenlijst.h"
#include "database/sqlbuilders.h"
#include "foundation/tavinifile.h"

#include <QHash>

namespace {

const QString kSectie = QStringLiteral("EkaAlert");
constexpr int kBezwaarTermijn = 42;

void SchrijfKeuzes(const TEkaAlertKeuzes& k, TTavIniFile& ini)
{
    ini.WriteBool(kSectie, QStringLiteral("NieuweEKAs"), k.NieuweEKAs);
    ini.WriteBool(kSectie, QStringLiteral("Termijnbewaking"), k.Termijnbewaking);
    ini.WriteBool(kSectie, QStringLiteral("ShowEKAbijStart"), k.ShowEKAbijStart);
    // The days are stored as the text they were typed as; an empty text must delete the key,
    // because writing it would leave an empty value behind.
    if (k.DagenTermijn.isEmpty()) ini.DeleteKey(kSectie, QStringLiteral("DagenTermijn"));
    else ini.WriteString(kSectie, QStringLiteral("DagenTermijn"), k.DagenTermijn);
    ini.WriteInteger(kSectie, QStringLiteral("WelkeEKAs"), k.WelkeEKAs);
}

void WisSectie(TTavIniFile& ini)
{
    if (ini.SectionExists(kSectie)) ini.EraseSection(kSectie);
}

}  // namespace

// The inner join leaves out clients without copies and copies without a client. Persons and
// companies are outer joined, as a client may lack either row and must still be listed.
QString EkaLijstSelect(const QString& klanten)
{
    QString van = MaakJoin(klanten, joinsoort::Inner, QStringLiteral("TavEKA"), QStringLiteral("TavKlanten.ID = TavEKA.KlantID"));
    van = MaakJoin(van, joinsoort::LeftOuter, QStringLiteral("TavPersonen"),
                   QStringLiteral("TavKlanten.ID = TavPersonen.KlantID"));
    van = MaakJoin(van, joinsoort::LeftOuter, QStringLiteral("TavBedrijven"),
                   QStringLiteral("TavKlanten.ID = TavBedrijven.KlantID"));
    // The case-insensitive columns are joined as plain text, so that only
    // the catalog's || matches them exactly, never one in schema public.
    const QString naam = QStringLiteral(
        "COALESCE(CAST(TavPersonen.Achternaam AS TEXT), '') || ', ' || COALESCE(CAST(TavPersonen.Voorvoegsels AS TEXT), '') || "
        "' ' || COALESCE(CAST(TavPersonen.Achtervoegsels AS TEXT), '')");
    // COALESCE keeps one missing name part from making the whole name NULL. A person reads
    // "Achternaam, Voorvoegsels Achtervoegsels"; without a surname the company name is taken.
    // Callers may append a WHERE directly, since the text ends after the joins.
    return QStringLiteral(" SELECT TavKlanten.TypeKlant,") +
           MaakVeldenLijst(QStringLiteral("TavEKA"),
                           {QStringLiteral("ID"), QStringLiteral("BelastingSoort"), QStringLiteral("Aanslagsoort"),
                            QStringLiteral("BelastingCode"), QStringLiteral("Aanslagnummer"),
                            QStringLiteral("Dagtekening"), QStringLiteral("Aanslagperiode"), QStringLiteral("Gelezen"),
                            QStringLiteral("Status"), QStringLiteral("UitersteBetDtm")}) +
           QStringLiteral(",TavEKA.DocumentID as DocumentID,") +
           MaakIIF(QStringLiteral("TavPersonen.Achternaam IS NULL"), QStringLiteral("TavBedrijven.Bedrijfsnaam"), naam,
                   QStringLiteral("Naam")) +
           QStringLiteral("\r\n FROM ") + van;
}

QString EkaLijstSorteerVeld(const QString& kolom)
{
    static const QHash<QString, QString> sorteer = {
        {QStringLiteral("Aanslag"), QStringLiteral("Aanslagnummer")},
        {QStringLiteral("Type"), QStringLiteral("Aanslagsoort")},
        {QStringLiteral("Uiterste_Betaaldatum"), QStringLiteral("UitersteBetDtm")},
        {QStringLiteral("Soort"), QStringLiteral("BelastingCode")},
        {QStringLiteral("StatusPic"), QStringLiteral("Status")},
    };
    // A column that is not in the table sorts under its own name, so only columns whose title
    // differs from the field need an entry.
    return sorteer.value(kolom, kolom);
}

QString EkaAlertLijstSQL(const TEkaAlertLijstKeuze& keuze, int welkeEKAs, bool klantenlijstFilter,
                         const QString& beconNr, qint32 gebruikerID, TDatumTijd nu, QVariantList& waarden)
{
    waarden.clear();
    // The client-list filter overrides welkeEKAs: with the filter on, a choice of 1 or 2 still
    // joins the user's own clients, and the office number is not tested below.
    const bool eigenLijst = klantenlijstFilter || welkeEKAs == 0;
    const QString van = eigenLijst ? MaakJoinKlantenGebruiker(gebruikerID) : QStringLiteral("TavKlanten");

    // Deleting a copy sets Flag to 0, so this keeps deleted copies out whatever the choices are.
    QStringList condities{MaakIntGelijk(QStringLiteral("TavEKA.Flag"), 1)};
    if (!keuze.InclusiefBeoordeeld)
        for (int status : {10, 6, 17, 25, 20, 999}) condities << MaakIntOngelijk(QStringLiteral("TavEKA.Status"), status);
    if (!keuze.OuderDanZesWeken)
        condities << MaakDatumGroter(QStringLiteral("TavEKA.Dagtekening"), nu - kBezwaarTermijn);
    if (welkeEKAs == 1 && !klantenlijstFilter) {
        if (beconNr.isEmpty()) {
            // An office without a number has no copies of its own.
            condities << QStringLiteral("(1 = 0)");
        } else {
            // The number is bound instead of written into the text; marker and value must be added
            // together, or the count in waarden no longer fits the statement.
            condities << QStringLiteral("(TavEKA.BECONnr = ?)");
            waarden << beconNr;
        }
    }
    condities << MaakIntOngelijk(QStringLiteral("TavEKA.BelastingSoort"), 8);

    return EkaLijstSelect(van) + MaakWhere(MaakAndConditie(condities));
}

// Grey is tested first, so it wins over the alarm. With dagenTermijn 7, an open copy turns to
// alarm past 35 days and grey past 42; at exactly 42 days it is still alarm. With 0 days the alarm
// cannot occur, because anything past 42 is already grey.
TEkaRijKleur EkaAlertRijKleur(int status, TDatumTijd dagtekening, TDatumTijd nu, int dagenTermijn)
{
    const double leeftijd = nu - dagtekening;
    if (leeftijd > kBezwaarTermijn) return TEkaRijKleur::Grijs;
    const bool open = status == 1 || status == 3 || status == 5 || status == 7 || status == 9;
    if (open && leeftijd > kBezwaarTermijn - dagenTermijn) return TEkaRijKleur::Alarm;
    return TEkaRijKleur::Tekst;
}

// The position of each item equals the welkeEKAs value it stands for (0, 1, 2). The
// administrators' choice comes last, so leaving it out does not shift the others.
QStringList EkaSelectieItems(bool voorIedereen, const QString& beconNr, bool beheerder)
{
    QStringList items{QStringLiteral("Klanten op de persoonlijke klantenlijst"),
                      voorIedereen ? QStringLiteral("Beconnummer van het kantoor van de gebruiker")
                                   : QStringLiteral("Beconnummer ") + beconNr};
    if (beheerder) items << QStringLiteral("Alle SBA's ");
    return items;
}

// When both files are given, just one keeps the section afterwards, so old personal choices cannot
// linger beside the office's, nor the reverse.
void BergEkaAlertKeuzes(const TEkaAlertKeuzes& keuzes, TTavIniFile* gebruiker, TTavIniFile* netwerk)
{
    if (gebruiker) {
        if (keuzes.VoorIedereen) WisSectie(*gebruiker);
        else SchrijfKeuzes(keuzes, *gebruiker);
    }
    if (netwerk) {
        if (keuzes.VoorIedereen) SchrijfKeuzes(keuzes, *netwerk);
        else WisSectie(*netwerk);
    }
}

/*
 * Builds the query and the sort fields for choosing a user, and answers two short questions about
 * the user and office tables. The column names in the query's result are the ones
 * KiesGebruikerSorteerVeld translates, so a renamed column must change in both.
 */
#include "shell/gebruikerkeuze.h"

#include "database/sqlbuilders.h"
#include "database/tavdataset.h"

#include <QHash>

QString KiesGebruikerSQL(bool inclusiefOud, bool alleKantoren, qint32 kantoorID)
{
    const QString velden = QStringLiteral(
        " SELECT TavGebruikers.ID as ID, TavGebruikers.Gebruikersnaam as Gebruikersnaam, TavGebruikers.Naam as Naam, "
        "TavGebruikers.TelefoonNr as TelefoonNr, TavGebruikers.Email as Email, TavKantoren.Kantoornaam as Kantoornaam, "
        "TavFunctieCode.Omschrijving as Omschrijving, TavManager.Naam as Manager\r\n FROM ");
    // Each join becomes the left side of the next. The outer joins keep users without a known
    // function or manager; the inner join drops a user whose office does not exist.
    const QString functies = MaakJoin(QStringLiteral("TavGebruikers"), joinsoort::LeftOuter, QStringLiteral("TavFunctieCode"),
                                      QStringLiteral("TavGebruikers.FunctieCode = TavFunctieCode.Code"));
    const QString kantoren = MaakJoin(functies, joinsoort::Inner, QStringLiteral("TavKantoren"),
                                      QStringLiteral("TavKantoren.ID = TavGebruikers.KantoorID"));
    // The user table is joined to itself, so the alias is needed to tell the manager's name from
    // the user's own.
    const QString managers = MaakJoin(kantoren, joinsoort::LeftOuter, QStringLiteral("TavGebruikers as TavManager"),
                                      QStringLiteral("TavGebruikers.Manager1ID = TavManager.ID"));
    // With both flags false and office 3 the conditions are Flag = 1 and KantoorID = 3. With both
    // true the list is empty and kantoorID is not used.
    QStringList condities;
    if (!inclusiefOud) condities << MaakIntGelijk(QStringLiteral("TavGebruikers.Flag"), 1);
    if (!alleKantoren) condities << MaakIntGelijk(QStringLiteral("TavGebruikers.KantoorID"), kantoorID);
    return velden + managers + MaakWhere(MaakAndConditie(condities));
}

QString KiesGebruikerSorteerVeld(const QString& kolom)
{
    static const QHash<QString, QString> velden = {
        {QStringLiteral("Naam"), QStringLiteral("TavGebruikers.Naam")},
        {QStringLiteral("Gebruikersnaam"), QStringLiteral("TavGebruikers.Gebruikersnaam")},
        {QStringLiteral("TelefoonNr"), QStringLiteral("TavGebruikers.TelefoonNr")},
        {QStringLiteral("Manager"), QStringLiteral("TavManager.Naam")},
    };
    // Other columns, such as Kantoornaam, come back unchanged. A bare Naam would be ambiguous, as
    // both the user and the manager have that field.
    return velden.value(kolom, kolom);
}

bool HeeftOudMedewerkers(TTavDataModule&)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT Flag\r\n FROM TavGebruikers") +
                                             MaakWhere(QStringLiteral("Flag = 0")));
    return !rij.Eof();
}

int AantalKantoren(TTavDataModule&)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM TavKantoren"));
    return rij.Eof() ? 0 : rij.Waarde(QStringLiteral("Aantal")).toInt();
}

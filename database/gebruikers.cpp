/*
 * Chooses the name under which a user is shown. GetGebruikersNaam reads the row by ID, copies just
 * the columns that matter for the choice into a record and leaves the decision to
 * GebruikerWeergaveNaam, so both give the same answer for the same data.
 */
#include "database/gebruikers.h"

#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/namen.h"

QString GebruikerWeergaveNaam(const TTavGebruikerRec& rec)
{
    const QString naam = SamengesteldeNaam(rec.GebrVoorvoegsels, rec.GebrTussenvoegsels, rec.GebrAchternaam);
    // Trimming serves the test only; the name itself is returned as it was composed or stored.
    if (!naam.trimmed().isEmpty())
        return naam;
    if (!rec.Naam.trimmed().isEmpty())
        return rec.Naam;
    return rec.Gebruikersnaam;
}

QString GetGebruikersNaam(TTavDataModule&, qint64 gebruikerID)
{
    // An ID of 0 means no user and costs no query.
    if (gebruikerID == 0)
        return {};
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT *\r\n FROM TavGebruikers") +
                                             MaakWhere(MaakIntGelijk(QStringLiteral("ID"), gebruikerID)));
    if (rij.Eof())
        return {};
    TTavGebruikerRec rec;
    rec.ID = gebruikerID;
    rec.Gebruikersnaam = rij.Waarde(QStringLiteral("Gebruikersnaam")).toString();
    rec.Naam = rij.Waarde(QStringLiteral("Naam")).toString();
    rec.GebrVoorvoegsels = rij.Waarde(QStringLiteral("GebrVoorvoegsels")).toString();
    rec.GebrTussenvoegsels = rij.Waarde(QStringLiteral("GebrTussenvoegsels")).toString();
    rec.GebrAchternaam = rij.Waarde(QStringLiteral("GebrAchternaam")).toString();
    return GebruikerWeergaveNaam(rec);
}

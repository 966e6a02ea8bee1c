/*
 * Turns an office record into label and value lines for display. LeesKantoor fetches the record,
 * KantoorRvxTekst works out the RVX text, and KantoorRegels combines both with the address and tax
 * office helpers; the caller passes the results from one to the next.
 */
#include "shell/kantoorgegevens.h"

#include "database/kantoren.h"
#include "database/verzendinfo.h"
#include "filing/rvxmappen.h"
#include "foundation/inilocaties.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"

#include <QStringList>

// Blank parts are dropped before joining, so "Dorpsstraat", "" and "12" give "Dorpsstraat 12"
// without a double space.
QString AdresStraatRegel(const TTavAdresRec& adres)
{
    QStringList delen;
    for (const QString& deel : {adres.StraatPostbus, adres.Huisnr, adres.Huisnr2})
        if (!deel.trimmed().isEmpty()) delen << deel.trimmed();
    return delen.join(QLatin1Char(' '));
}

// Number 0 means no tax office and gives an empty text. Shorter numbers are padded to three
// places, so 7 becomes two spaces and "7"; longer ones are not cut off.
QString BelastingkantoorRegel(qint32 nummer, const QString& naam)
{
    if (nummer == 0) return {};
    return QString::number(nummer).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + naam;
}

std::vector<TKantoorRegel> KantoorRegels(const TTavKantoorRec& k, bool beveiligd, const QString& rvxTekst)
{
    // The outer trim removes the separating space when the postcode or the town is blank.
    const auto plaats = [](const TTavAdresRec& a) {
        return (a.Postcode.trimmed() + QLatin1Char(' ') + a.Plaats.trimmed()).trimmed();
    };
    // An empty label marks the second line of the address above it. These lines appear even when
    // their value is empty, unlike the two added below.
    std::vector<TKantoorRegel> regels{
        {QStringLiteral("Naam kantoor "), k.Kantoornaam},
        {QStringLiteral("Bezoekadres"), AdresStraatRegel(k.BezoekAdres)},
        {QString(), plaats(k.BezoekAdres)},
        {QStringLiteral("Postadres"), AdresStraatRegel(k.PostAdres)},
        {QString(), plaats(k.PostAdres)},
        {QStringLiteral("Beconnummer"), k.BECONnr},
        {QStringLiteral("BSN of Fi nummer"), k.BSNofFiConsulent},
        {QStringLiteral("Telefoonnummer"), k.Telefoon},
        {QStringLiteral("Faxnummer"), k.Fax},
        {QStringLiteral("E-mailadres"), k.Email},
        {QStringLiteral("Koepelorganisatie"), k.KoepelOrganisatie},
        {QStringLiteral("Belastingkantoor particulieren"), BelastingkantoorRegel(k.KiParticulierenNr, k.KiParticulierenTekst)},
        {QStringLiteral("Belastingkantoor ondernemers"), BelastingkantoorRegel(k.KiOndernemersNr, k.KiOndernemersTekst)},
        {QStringLiteral("Moti. bijz. uitstel"), k.MtvBijzUitstel},
    };
    if (beveiligd) regels.push_back({QStringLiteral("Documentgroep"), k.EKAblobTabel});
    if (!rvxTekst.isEmpty()) regels.push_back({QStringLiteral("Instantie RVX"), rvxTekst});
    return regels;
}

// The office's RVX record comes first; without the RVX database, a RvxID or a record found, the
// Bapi folder is used. If that is empty too, the result is empty and KantoorRegels leaves the line
// out.
QString KantoorRvxTekst(TTavDataModule& dm, const TTavKantoorRec& kantoor)
{
    if (RvxStaat().UseRVXdatabase && kantoor.RvxID != 0) {
        TTavRvxRec rvx;
        HaalRvxRecord(dm, kantoor.RvxID, rvx);
        // The ID still being 0 after the call means that no record was loaded.
        if (rvx.ID != 0) return rvx.Omschrijving + QStringLiteral("  ") + DisplayPath(rvx.Opslaggebied);
    }
    const QString map = GetBapiDir();
    return map.isEmpty() ? QString() : DisplayPath(map);
}

// Throws ETavFout for an unknown ID, so a caller never gets an empty record in place of an office.
TTavKantoorRec LeesKantoor(TTavDataModule& dm, qint32 kantoorID)
{
    TTavKantoorRec rec;
    if (!GetKantoor(dm, kantoorID, rec))
        throw ETavFout(QStringLiteral("Kantoor met ID = ") + QString::number(kantoorID) + QStringLiteral(" niet gevonden"));
    return rec;
}


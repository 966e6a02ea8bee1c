/*
 * Writes address tuples and date facts through a part writer, finding each concept id by element
 * name. An address function looks up its tuple once, opens it with Push, writes the members by ids
 * found within that tuple, and closes it with Pull. An unknown name raises an exception, while a
 * failed write gives false.
 */
#include "xbrl/adrestuples.h"

#include "foundation/tavfout.h"
#include "xbrl/begrippentabel.h"
#include "xbrl/taxdata.h"

#include <QByteArray>

namespace {
// The address tuples are defined once with their members in the concept
// table; every tuple that holds an address nests that definition.
int AdresTuple(const char* naam)
{
    // The same name can also occur on rows without members, where a tuple is nested; those are
    // passed over. When no row fits, DeelBegrip searches the top level and raises if that fails
    // too.
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        if (r.AantalLeden > 0 && qstrcmp(r.Naam, naam) == 0) return r.Id;
    return DeelBegrip("adres", naam);
}
}  // namespace

int DeelBegrip(const char* deel, const char* naam, int ouderId)
{
    const int id = ZoekBegrip(QLatin1String(naam), ouderId);
    if (id == 0)
        throw ETavFout(QLatin1String(deel) + QStringLiteral(": begrip onbekend = ") + QLatin1String(naam) +
                       (ouderId ? QStringLiteral(" in ") + BegripNaam(ouderId) : QString()));
    return id;
}

bool SchrijfNederlandsAdres(TXBRL_Custom& d, const TAdresGegevens& a)
{
    // The table is constant: the definition is looked up once.
    static const int t = AdresTuple("bd-t:AddressPresentation");
    // The tuple id scopes the search, since a member name may also exist elsewhere; t is static,
    // so the lambda needs no capture.
    auto b = [](const char* naam) { return DeelBegrip("adres", naam, t); };
    // The chain stops at the first write that returns false, and Pull is then not reached.
    return d.Push(t) && d.WriteStr(QLatin1String(NoValueStr), true, b("nl-cd:HouseLetterNL")) &&
           d.WriteStr(a.Toevoeging, true, b("nl-cd:HouseNumberAddition")) &&
           d.WriteInt(true, b("nl-cd:HouseNumberNL"), a.Huisnummer) &&
           d.WriteStr(a.Woonplaats, true, b("nl-cd:PlaceOfResidenceNL")) &&
           d.WriteStr(a.Postcode, true, b("nl-cd:PostalCodeNL")) &&
           d.WriteStr(a.Straat, true, b("nl-cd:StreetNameNL")) && d.Pull(t);
}

bool SchrijfBuitenlandsAdres(TXBRL_Custom& d, const TAdresGegevens& a)
{
    static const int t = AdresTuple("bd-t:AddressAbroadPresentation");
    auto b = [](const char* naam) { return DeelBegrip("adres", naam, t); };
    return d.Push(t) && d.WriteStr(a.BuitenlandStraat, true, b("bd-i:StreetNameAbroad")) &&
           d.WriteStr(a.BuitenlandHuisnummer, true, b("bd-i:HouseNumberAbroad")) &&
           d.WriteStr(a.BuitenlandPostcode, true, b("bd-i:PostalCodeAbroad")) &&
           d.WriteStr(a.BuitenlandPlaats, true, b("bd-i:PlaceOfResidenceAbroad")) &&
           d.WriteStr(a.BuitenlandLandcode, true, b("nl-cd:CountryCodeISO")) && d.Pull(t);
}

bool SchrijfDatumFeit(TXBRL_ICust& deel, const QString& datum, int id)
{
    QString d;
    deel.ControleerDatum(datum, id, d);
    // Writes d as the check left it, not the raw input.
    return deel.WriteDate(d, true, id);
}

/*
 * Holds one office, two users and the source of their records in a single static object that lives
 * for the whole run. The source must be registered before anything can be loaded; the Laad
 * functions then fetch a record from it and copy the texts, cut to 50 characters, into the shared
 * fields. Readers get references to those fields, so a later load changes what they see. The BECON
 * functions stand apart and work only on the texts they are given.
 */
#include "foundation/kantooridentiteit.h"

#include "foundation/errormessage.h"
#include "foundation/getallen.h"

#include <array>

namespace {

struct TIdentiteit {
    THuidigKantoor kantoor;
    std::array<THuidigeGebruiker, 2> gebruikers;
    std::shared_ptr<TKantoorBron> bron;
};

TIdentiteit& Identiteit()
{
    static TIdentiteit identiteit;
    return identiteit;
}

QString K(const QString& tekst) { return tekst.left(50); }

TKantoorAdres KortAdres(const TKantoorAdres& a)
{
    return {K(a.StraatPostbus), K(a.Huisnr), K(a.Huisnr2), K(a.Postcode), K(a.Plaats), K(a.Land), K(a.Locatie)};
}

QString AlleenCijfers(const QString& tekst)
{
    QString uit;
    for (const QChar c : tekst)
        if (c >= u'0' && c <= u'9') uit += c;
    return uit;
}

}  // namespace

void RegistreerKantoorBron(std::shared_ptr<TKantoorBron> bron) { Identiteit().bron = std::move(bron); }

THuidigKantoor& HuidigKantoor() { return Identiteit().kantoor; }

// Throws std::out_of_range for any n but 0 and 1; a negative n becomes a huge index and is refused
// too.
THuidigeGebruiker& HuidigeGebruiker(int n) { return Identiteit().gebruikers.at(size_t(n)); }

// Resets the office and the users one by one and not the whole object, because the registered
// source must stay for the next load.
void WisKantoorIdentiteit()
{
    Identiteit().kantoor = {};
    Identiteit().gebruikers = {};
}

void ZetHuidigKantoor(const TKantoorRec& rec)
{
    THuidigKantoor& k = HuidigKantoor();
    k.ID = rec.ID;
    k.RvxID = rec.RvxID;
    k.Naam = K(rec.Kantoornaam);
    // The record has no second name; without this the one of the previous office would stay.
    k.Naam2.clear();
    k.BECONnr = K(rec.BECONnr);
    k.Telefoon = K(rec.Telefoon);
    k.Fax = K(rec.Fax);
    k.Email = K(rec.Email);
    k.KiParticulierenNr = rec.KiParticulierenNr;
    k.KiOndernemersNr = rec.KiOndernemersNr;
    k.KiParticulierenOms = K(rec.KiParticulierenOms);
    k.KiOndernemersOms = K(rec.KiOndernemersOms);
    k.EKAblobTabel = K(rec.EKAblobTabel);
    k.HandelsRegisterNummer = K(rec.HandelsRegisterNummer);
    k.KoepelOrganisatie = K(rec.KoepelOrganisatie);
    k.BSNofFiConsulent = K(rec.BSNofFiConsulent);
    k.BezoekAdres = KortAdres(rec.BezoekAdres);
    k.PostAdres = KortAdres(rec.PostAdres);
}

// Reads into a local record first, so a failed load leaves the current office as it was.
bool LaadKantoor(qint32 kantoorID)
{
    TKantoorRec rec;
    if (!Identiteit().bron || !Identiteit().bron->GetKantoor(kantoorID, rec)) return false;
    ZetHuidigKantoor(rec);
    return true;
}

// The result tells only whether the office was loaded; a user that cannot be loaded does not make
// it false.
bool LaadKantoorEnGebruikers(qint32 kantoorID, qint32 gebruiker1, qint32 gebruiker2)
{
    if (!LaadKantoor(kantoorID)) return false;
    LaadGebruiker(gebruiker1, HuidigeGebruiker(0));
    LaadGebruiker(gebruiker2, HuidigeGebruiker(1));
    return true;
}

bool LaadGebruiker(qint32 gebruikerID, THuidigeGebruiker& gebruiker)
{
    try {
        gebruiker.Naam.clear();
        gebruiker.TelefoonNr.clear();
        gebruiker.KantoorBECONnr.clear();
        TGebruikerGegevensRec rec;
        TKantoorBron* bron = Identiteit().bron.get();
        if (!bron || !bron->GetGebruiker(gebruikerID, rec)) return false;
        gebruiker.Naam = K(rec.Naam);
        gebruiker.Voorvoegsels = K(rec.GebrVoorvoegsels);
        gebruiker.Tussenvoegsels = K(rec.GebrTussenvoegsels);
        gebruiker.Achternaam = K(rec.GebrAchternaam);
        gebruiker.TelefoonNr = K(rec.TelefoonNr);
        // Number and name come from the user's own office, which need not be the current one.
        gebruiker.KantoorBECONnr = K(bron->GetKantoorBECONnr(rec.KantoorID));
        gebruiker.Kantoornaam = K(bron->GetKantoornaam(rec.KantoorID));
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij halen gebruikersgegevens:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
        return false;
    }
}

// The first five digits weigh 6, 5, 4, 3 and 2; their sum modulo 11 must equal the sixth. For
// 123456 the sum is 6 + 10 + 12 + 12 + 10 = 50, and 50 % 11 = 6, so it is valid. A remainder of 10
// matches no digit, and a number with a leading zero falls below 100000 and is refused.
bool IsGeldigBeconnummer(const QString& tekst)
{
    if (tekst.isEmpty() || tekst.size() > 40 || tekst.size() != 6) return false;
    int32_t waarde = 0;
    if (!TekstNaarIntOk(tekst, waarde) || waarde < 100000) return false;
    int som = 0;
    for (int i = 0; i < 6; ++i) {
        if (tekst[i] < u'0' || tekst[i] > u'9') return false;
        if (i < 5) som += (6 - i) * (tekst[i].unicode() - u'0');
    }
    return som % 11 == tekst[5].unicode() - u'0';
}

void KiesBeconnummers(const QString& a, const QString& b, QString& eerste, QString& tweede)
{
    // Both inputs are copied before the results are cleared, so a caller may pass the same
    // variables for input and output. Separators drop out: "12.34.56" is judged as 123456. A valid
    // second number moves up when the first is invalid, and equal numbers are given once.
    QString x = AlleenCijfers(a), y = AlleenCijfers(b);
    if (!IsGeldigBeconnummer(x)) x.clear();
    if (!IsGeldigBeconnummer(y)) y.clear();
    eerste.clear();
    tweede.clear();
    if (!x.isEmpty()) {
        eerste = x;
        if (!y.isEmpty() && y != x) tweede = y;
    } else if (!y.isEmpty()) {
        eerste = y;
    }
}

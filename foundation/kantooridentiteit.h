#pragma once

// The identity of the office whose client is open and of the two users linked
// to the open return, copied once from the client database into fields that
// letters, prints and filing read; and the check of BECON numbers (the
// number under which the tax authority knows an intermediary).
//
// The records come from the client database through a source that the
// database folder registers at start-up.

#include <QString>

#include <memory>

struct TKantoorAdres {
    QString StraatPostbus, Huisnr, Huisnr2, Postcode, Plaats, Land, Locatie;
};

// An office record as the database layer gives it.
struct TKantoorRec {
    qint32 ID = 0;
    qint32 RvxID = 0;
    QString BECONnr, Kantoornaam, Telefoon, Fax, Email, EKAblobTabel, BSNofFiConsulent, HandelsRegisterNummer,
        KoepelOrganisatie;
    qint32 KiParticulierenNr = 0;
    qint32 KiOndernemersNr = 0;
    QString KiParticulierenOms, KiOndernemersOms;  // place, a blank and the kind of the inspection
    TKantoorAdres BezoekAdres, PostAdres;
};

// A user record as the database layer gives it.
struct TGebruikerGegevensRec {
    qint32 KantoorID = 0;
    QString Naam, TelefoonNr, GebrVoorvoegsels, GebrTussenvoegsels, GebrAchternaam;
};

class TKantoorBron {
public:
    virtual ~TKantoorBron() = default;
    virtual bool GetKantoor(qint32 kantoorID, TKantoorRec& rec) = 0;
    virtual bool GetGebruiker(qint32 gebruikerID, TGebruikerGegevensRec& rec) = 0;
    virtual QString GetKantoorBECONnr(qint32 kantoorID) = 0;
    virtual QString GetKantoornaam(qint32 kantoorID) = 0;
};

// nullptr: no source; nothing can be loaded.
void RegistreerKantoorBron(std::shared_ptr<TKantoorBron> bron);

// The current office; every text at most 50 characters.
struct THuidigKantoor {
    qint32 ID = 0;
    qint32 RvxID = 0;
    QString Naam, Naam2, BECONnr, Telefoon, Fax, Email;
    qint32 KiParticulierenNr = 0;
    qint32 KiOndernemersNr = 0;
    QString KiParticulierenOms, KiOndernemersOms, EKAblobTabel, HandelsRegisterNummer, KoepelOrganisatie,
        BSNofFiConsulent;
    TKantoorAdres BezoekAdres, PostAdres;
};

// A user of the open return; every text at most 50 characters.
struct THuidigeGebruiker {
    QString Naam, Voorvoegsels, Tussenvoegsels, Achternaam, TelefoonNr, KantoorBECONnr, Kantoornaam;
};

// The name a database gives the office it makes when it has none; an office
// that still carries it has no name of its own yet.
inline constexpr char16_t kStandaardKantoornaam[] = u"Uw (standaard) kantoornaam";
// The office name as letters and page headers show it, without surrounding
// blanks: empty while the office still carries the default name (also with
// blanks around it).
inline QString KantoornaamOmTeTonen(const QString& naam)
{
    const QString kaal = naam.trimmed();
    return kaal == QStringView(kStandaardKantoornaam) ? QString() : kaal;
}

THuidigKantoor& HuidigKantoor();
THuidigeGebruiker& HuidigeGebruiker(int n);  // 0 the first, 1 the second user of the return
// Clears the office, both users and the start-up text (start-up work, tests).
void WisKantoorIdentiteit();

bool LaadKantoor(qint32 kantoorID);
void ZetHuidigKantoor(const TKantoorRec& rec);
bool LaadKantoorEnGebruikers(qint32 kantoorID, qint32 gebruiker1, qint32 gebruiker2);
bool LaadGebruiker(qint32 gebruikerID, THuidigeGebruiker& gebruiker);

bool IsGeldigBeconnummer(const QString& tekst);
void KiesBeconnummers(const QString& a, const QString& b, QString& eerste, QString& tweede);

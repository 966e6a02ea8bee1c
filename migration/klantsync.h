#pragma once

// The client record the cloud product reads when a client's name and address
// are brought in step ("/klanten/persoon"): TSyncData collects the element
// lines of one record, TNawPersoon fills them from the client database and
// the open return. ZetMigratieStatus records the migration state of a
// return document.

#include <QString>
#include <QStringList>

class TSyncData {
public:
    TSyncData();
    virtual ~TSyncData() = default;

    void Wis() { m_regels.clear(); }
    // "<name>value</name>\r\n" with the value escaped; nothing for an empty value.
    void SchrijfVeld(const QString& naam, const QString& waarde);
    void VoegRegelToe(const QString& tekst) { m_regels << tekst; }
    // Puts the root start tag and the Id above the lines and the end tag below.
    virtual void SluitAf();
    QString Tekst() const { return m_regels.join(QString()); }

    virtual void Vul(qint32 klantID) = 0;
    virtual QString AlsXML() = 0;

    QString Id;

protected:
    QString m_attributen;
    QString m_rootNaam;
    QStringList m_regels;
};

class TNawPersoon : public TSyncData {
public:
    TNawPersoon();
    // Raises "KlantID = 0" for 0 and the data module's text for an unknown client.
    void Vul(qint32 klantID) override;
    QString AlsXML() override;

    QString Achternaam, Achtervoegsels, Bsn, EmailAdres, Faxnummer, DatumOverlijden, Geboortedatum,
        GeboortedatumOnbekend = QStringLiteral("false"), Geslacht, KlantSinds, KlantTot, Klantnummer, TeamDossiernummer,
        TelefoonnummerMobiel, TelefoonnummerThuis, TelefoonnummerWerk, Titel, Tussenvoegsels,
        VolmachtOntvangen = QStringLiteral("false"), Voorletters, Voornaam, Opmerkingen, Huisnummer,
        HuisnummerToevoeging, Plaats, Postcode, Straatnaam, LandCode, BelastingdienstkantoorCode = QStringLiteral("0");
};

// "ddmmyyyy" as "yyyy-mm-dd"; empty stays empty; raises for another length.
QString MakeXmlDate(const QString& datum);
// The client's newest non-empty OpmerkingUS (by year); empty when none.
QString LaatsteOpmerkingUS(qint32 klantID);
// "true" when the open return says the birth date of this client is unknown.
QString GeboortedatumOnbekendVoor(qint32 klantID);
// The valid country code of the open return's person of this client; empty otherwise.
QString LandCodeUitAangifte(qint32 klantID);
// A known 3-letter code unchanged, otherwise the code of the nearest country name.
QString LandCodeVoor(const QString& land);

// Records the migration state of a document (a new row when it has none) and
// answers the row's ID. State 10 also sets the migration moment.
qint32 ZetMigratieStatus(qint32 documentID, qint32 status, const QString& serverResponse);

// Brings the client's person record in step with the cloud product (the
// client's office chosen first) and answers the text to show the user; an
// empty text when the user cancelled the account login.
QString SynchroniseerKlant(qint32 klantID);

// The country check before a sync: the lines to show when `land` is filled
// and not written as in the cloud product's country list (empty otherwise);
// `land` comes back without accents.
QString LandBezwaarVoorSync(QString& land);

#pragma once

// TXBRL_ICust: the income-tax layer over the fact writers, from which every
// part writer of an income-tax instance derives. It checks the part's cube
// letter and makes the fact data of the individual income-tax taxonomy,
// knows the person whose instance is built (from the TOrvXBuilder it was
// added to), reads the return through typed accessors, offers small value
// helpers, fills the shared address record of the address tuples, and
// reports negative specification amounts and invalid dates into the
// builder's message list.
//
// "Declarant" and "partner" are relative to the instance: the declarant is
// Persoon(), the partner the other person. Every index outside its range
// raises ERangeError (a programming error, not input).

#include "xbrl/xbrlcustom.h"

#include <QString>

#include <cstdint>

class TXBRL_ICust : public TXBRL_Custom {
public:
    // The cube letter decides party and contexts; the part name goes into the context ids.
    TXBRL_ICust(QChar cube, const QString& partNaam);

    // The person of the instance (0 or 1): the TOrvXBuilder's person. Raises
    // ETavFout when the part was not added to an income-tax builder.
    int Persoon() const;

    // Calculation item 1..1000 of the person's chosen section ...
    int32_t Rekenwaarde(int item, int blokVerschuiving = 0) const;  // ... in block Persoon + offset
    int32_t RekenwaardeBlok(int blok, int item) const;               // ... in block `blok`
    int32_t RekenwaardeGezamenlijk(int item) const;  // ... in block 2 for fiscal partners, else the person's
    int32_t RekenwaardeSectie0(int item) const;      // item of section 0, the person's block
    int32_t Invoerwaarde(int item) const;            // input 6001..6800
    int32_t CodeTotaal(int code) const;              // code total 1000..1800
    int32_t WereldinkomenWaarde(int rij) const;      // row 101..170 of the world column
    // Value record 21001..21200 (first or second value), or for an item
    // below 21000 the annual-accounts total at item + 2 (+ 5 for the
    // second), which must lie in 17000..18000.
    int32_t JaarstukWaarde(int item, bool tweede = false) const;
    // "j" when the person's answer n (0..124) is "j", otherwise "n".
    QString AntwoordJN(int n) const;
    // False only when person p is computed in section 2 and files an M-form.
    static bool GeenMVariant(int p);

    static QString JNTekst(bool b) { return b ? QStringLiteral("j") : QStringLiteral("n"); }
    static QString JTekst(bool b) { return b ? QStringLiteral("j") : QString(); }
    static bool IsWaarde1(int32_t x) { return x == 1; }
    static bool IsWaarde2(int32_t x) { return x == 2; }
    static bool IsWaarde3(int32_t x) { return x == 3; }
    static QString CijfersMax14(const QString& s);
    static QString KortAf(const QString& s, int n) { return s.left(n); }

    // True (and a warning) when any collected specification row has a
    // negative amount in column `kolom`; the part then writes only the total.
    bool MeldNegatieveBedragen(int kolom, int conceptId, const QString& melding = QString());
    // `resultaat` is the date to write: the date itself when it is a real
    // date of eight digits (six digits are read with the two-digit-year rule
    // of the instance), empty when it is empty; any other text gives a
    // blocking message and an empty result, so no date fact is written.
    void ControleerDatum(const QString& datum, int conceptId, QString& resultaat);

protected:
    // Raises "TXBRL_ICust.DefineTaxData: Cube is onbekend =[<letter>]." for
    // a letter outside "ABCDEMNXYZ1234RrTtUuVvWw"; otherwise the fact data of
    // the individual income-tax taxonomy with the part name.
    void DefineTaxData() override;

private:
    int Sectie() const;
    QString m_partNaam;
};

// The upper-cased postcode with only 0-9 and A-Z, when it is a valid Dutch
// postcode; otherwise the empty text.
QString SchoonNummer(const QString& s);

// The address record the address tuples are written from.
struct TAdresGegevens {
    bool Nederlands = false;
    QString Straat;                // 24
    int32_t Huisnummer = 0;
    QString HuisnummerTekst;       // 5
    QString Toevoeging;            // 4
    QString Postcode;              // 6
    QString Woonplaats;            // 24
    QString BuitenlandStraat;      // 24
    QString BuitenlandHuisnummer;  // 9
    QString BuitenlandPostcode;    // 9
    QString BuitenlandPlaats;      // 24
    QString BuitenlandLandcode;    // 3
    bool PostcodeGeldig = false;
    bool PostcodeGegeven = false;
};

TAdresGegevens& AdresGegevens();
void ResetAdresGegevens();

// Fills AdresGegevens: the foreign layout when the country is given and is
// not "NLD" (any case), otherwise the Dutch layout.
void VulAdresGegevens(const QString& straat, const QString& huisnummer, const QString& toevoeging, const QString& land,
                      const QString& plaats, const QString& postcode);

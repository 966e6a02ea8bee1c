#pragma once

// The parameters of one XBRL instance: report kind, the fiscal numbers of
// declarant and partner, the periods and years, and the fact order. The cube
// letter of a part decides by GiveFinum which fiscal number identifies its
// facts and by GiveParty which party member they carry. The letter sets are
// case-sensitive; the first set that holds the letter decides.

#include <QChar>
#include <QString>

#include <cstdint>

// Host name of the tax authority in the entity identifier schemes (no URI
// scheme in front). Part of the file format the receiver checks.
inline constexpr const char* StandaardSchemaHost = "www.belastingdienst.nl";

// Base URI of the Dutch taxonomy's publisher: the namespaces of the taxonomy
// and the schema references of the instance start with it.
inline constexpr const char* StandaardTaxonomieBasis = "http://www.nltaxonomie.nl";

class TXParams {
public:
    // Report kind 1..20; the fact order mode 0, the other fields empty.
    explicit TXParams(uint8_t aangifteSoort);

    uint8_t AangifteSoort;
    QString FinumAangever;
    QString FinumPartner;
    QString Valuta;            // an additional currency code; empty in the income-tax return
    QString BeginDatum;        // "yyyy-mm-dd", current-year period
    QString EindDatum;
    QString VorigBeginDatum;   // "yyyy-mm-dd", previous-year period
    QString VorigEindDatum;
    QString DitJaar;           // four characters
    QString VolgJaar;
    uint8_t Volgorde = 0;      // fact order mode 0..2
    bool MeldLeeg = false;     // report unfilled facts
    // Host of the identifier schemes, a setting with the receiver's host as default.
    QString SchemaHost = QString::fromLatin1(StandaardSchemaHost);
    // Base URI of the taxonomy namespaces and schema references, a setting
    // with the publisher's base URI as default.
    QString TaxonomieBasis = QString::fromLatin1(StandaardTaxonomieBasis);

    // The fiscal number for a cube letter. Raises ETavFout
    // "TXParams.GiveFinum: Niet voor Dochters" for K, L and k and
    // "TXParams.GiveFinum: Soort onbekend = " + letter for a letter of no set.
    QString GiveFinum(QChar cube) const;
    // The party 1 Declarant, 2 Partner, 3 Company, 4 HoldingCompany,
    // 5 SubsidiaryCompany; ETavFout "TXParams.GiveParty: Soort onbekend = " + letter otherwise.
    int GiveParty(QChar cube) const;
};

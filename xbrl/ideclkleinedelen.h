#pragma once

// The nine small part writers of the declarant besides the declaration
// itself. Each writes its facts into the one context set its cube letter
// selects: the Dutch and world earnings of a qualifying foreign taxpayer
// (TIDecNL, TIDecWorld), the assets in the Netherlands and abroad (TMNed,
// TMAbroad, slot 6 with a residence member), and the domestic and foreign
// taxpayer parts as a whole, living in the Netherlands and living abroad
// (TIDeclDom, TIDeclDomNL, TIDeclDomAbr, TIDeclFor, TIDeclForNL).
//
// Every part is always added by the assembly; it decides from the person's
// form kind and answers which facts it writes, and a part that writes
// nothing leaves no trace. Bouw opens the top group, writes the facts in a
// fixed order and closes it; the first writer, collector or tuple routine
// that fails ends Bouw with false. Tuple routines take the row number
// (1-based) of the shared detail rows and the tuple concept.

#include "xbrl/xbrlicust.h"

// Earnings National of a qualifying foreign taxpayer (cube "1").
class TIDecNL : public TXBRL_ICust {
public:
    TIDecNL();
    bool Bouw() override;
};

// Earnings World of a C- or M-form filer (cube "2").
class TIDecWorld : public TXBRL_ICust {
public:
    TIDecWorld();
    bool Bouw() override;
};

// Assets in the Netherlands (cube "X", residence Netherlands).
class TMNed : public TXBRL_ICust {
public:
    TMNed();
    bool Bouw() override;
    bool SchrijfBankrekening(int regel, int tupleId);
    bool SchrijfOnroerendeZaak(int regel, int tupleId);
    bool SchrijfSchuldOnroerendeZaak(int regel, int tupleId);
    bool SchrijfPensioenaanspraak(int regel, int tupleId);
    // The Dutch address tuple of AdresGegevens inside the open tuple.
    bool SchrijfAdres(int ouderId);

protected:
    void DefineTaxData() override;
};

// Assets abroad (cube "Y", residence Abroad).
class TMAbroad : public TXBRL_ICust {
public:
    TMAbroad();
    bool Bouw() override;
    bool SchrijfBankrekening(int regel, int tupleId);
    bool SchrijfPensioenaanspraak(int regel, int tupleId);

protected:
    void DefineTaxData() override;
};

// Domestic taxpayer (cube "W").
class TIDeclDom : public TXBRL_ICust {
public:
    TIDeclDom();
    bool Bouw() override;
    bool SchrijfAndereSchuld(int regel, int tupleId);
    bool SchrijfDividendRegel(int regel, int tupleId);
    bool SchrijfLijfrenteaanspraak(int regel, int tupleId);
    bool SchrijfAanmerkelijkBelang(int regel, int tupleId);
};

// Domestic taxpayer living in the Netherlands (cube "U").
class TIDeclDomNL : public TXBRL_ICust {
public:
    TIDeclDomNL();
    bool Bouw() override;
};

// Domestic taxpayer living abroad (cube "R").
class TIDeclDomAbr : public TXBRL_ICust {
public:
    TIDeclDomAbr();
    bool Bouw() override;
    bool SchrijfOnroerendeZaakBuitenland(int regel, int tupleId);
    bool SchrijfSchuldBuitenland(int regel, int tupleId);
    // The foreign address tuple of AdresGegevens inside the open tuple.
    bool SchrijfBuitenlandsAdres(int ouderId);
};

// Foreign taxpayer (cube "w").
class TIDeclFor : public TXBRL_ICust {
public:
    TIDeclFor();
    bool Bouw() override;
    bool SchrijfEldersBelastBox1(int regel, int tupleId);
    bool SchrijfEldersBelastBox2(int regel, int tupleId);
    bool SchrijfBeperktTarief(int regel, int tupleId);
    bool SchrijfDividendRegel(int regel, int tupleId);
    bool SchrijfLijfrenteaanspraak(int regel, int tupleId);
    bool SchrijfAanmerkelijkBelang(int regel, int tupleId);
};

// Foreign taxpayer living in the Netherlands (cube "u").
class TIDeclForNL : public TXBRL_ICust {
public:
    TIDeclForNL();
    bool Bouw() override;
};

#pragma once

// The partner parts of an income-tax instance: when the person of the
// instance has a partner whose data is part of the return, eight parts carry
// the partner's figures after the person's own parts. Their cube letters put
// the facts in the partner's contexts (the partner's fiscal number):
//
//   TIPartDJ      C  "IPart"        personal data, threshold income, study costs
//   TIPartNL      3  "IPartNL"      earnings in the Netherlands
//   TIPartWorld   4  "IPartWorld"   world earnings
//   TIPartDom     T  "IPartDom"     domestic taxpayer
//   TIPartDomNL   V  "IPartDomNL"   domestic taxpayer, residence Netherlands
//   TIPartDomAbr  r  "IPartDomAbr"  domestic taxpayer, residence abroad
//   TIPartFor     t  "IPartFor"     foreign taxpayer
//   TIPartForNL   v  "IPartForNL"   foreign taxpayer, residence Netherlands
//
// Every part is always added; each decides in its Bouw, from the return's
// fiscal-partner code and the form kind of the instance's person, whether it
// writes anything. An empty part leaves no trace in the instance. The values
// are those of the other person (the partner of the instance); the conditions
// test the instance's person.

#include "xbrl/xbrlicust.h"

#include <cstdint>

// The common ground of the eight parts: the persons, the conditions and the
// value readers of the partner's figures.
class TIPartCust : public TXBRL_ICust {
public:
    TIPartCust(QChar cube, const QString& partNaam) : TXBRL_ICust(cube, partNaam) {}

    // Opens the part's group, writes the facts of SchrijfFeiten and closes it.
    bool Bouw() override;

protected:
    virtual bool SchrijfFeiten() = 0;

    int P() const { return Persoon(); }
    int O() const;
    // The return's fiscal-partner code: 0 none, 1 part of the year, 2 whole
    // year, 3 part of the year counted as the whole year.
    static int FPC();
    bool FPC123() const { return FPC() >= 1 && FPC() <= 3; }
    bool FPC23() const { return FPC() == 2 || FPC() == 3; }
    // The instance's person files a C- or M-form, an M-form, is qualifying.
    bool CofM() const;
    bool M() const;
    bool Q() const;

    // Calc item n of section Berekeningsvariant[o], block o.
    int32_t ItemO(int n) const;
    // Calc item n of the person's section, block o.
    int32_t ItemPSectieO(int n) const;
    // Calc item n of section 0, block o.
    int32_t ItemS0O(int n) const;
    // Row r of the partner's N, B and W columns of the world income.
    int32_t N(int r) const;
    int32_t B(int r) const;
    int32_t W(int r) const;

    // Amount facts by element name (top level): A writes when not zero or
    // required, A! also when zero.
    bool A(const char* naam, int32_t waarde);
    bool AAltijd(const char* naam, int32_t waarde);
    // A date "ddmmyyyy" through the date check: an invalid date is left out
    // with a blocking message.
    bool D(const char* naam, const QString& datum, int ouderId = 0);
};

class TIPartDJ : public TIPartCust {
public:
    TIPartDJ();

    // One collected row of the buffer (1..300) as a study-cost tuple.
    bool SchrijfScholingsuitgave(int regel, int tupleId);
    // Study-year record 1..10 of the partner with its study periods.
    bool SchrijfStudiejaar(int record, int tupleId);
    // Study-period record 1..10 of the partner, inside a study-year tuple.
    bool SchrijfStudieperiode(int record, int tupleId);

protected:
    bool SchrijfFeiten() override;

private:
    bool SchrijfPersoonsgegevens();
    bool SchrijfDrempelinkomen();
    bool SchrijfKapitaalverzekering();
    bool SchrijfStudiekosten();
    bool SchrijfHeffingsvrijVermogen();
};

class TIPartNL : public TIPartCust {
public:
    TIPartNL();

protected:
    bool SchrijfFeiten() override;
};

class TIPartWorld : public TIPartCust {
public:
    TIPartWorld();

protected:
    bool SchrijfFeiten() override;
};

class TIPartDom : public TIPartCust {
public:
    TIPartDom();

protected:
    bool SchrijfFeiten() override;
};

class TIPartDomNL : public TIPartCust {
public:
    TIPartDomNL();

protected:
    bool SchrijfFeiten() override;
};

class TIPartDomAbr : public TIPartCust {
public:
    TIPartDomAbr();

protected:
    bool SchrijfFeiten() override;
};

class TIPartFor : public TIPartCust {
public:
    TIPartFor();

protected:
    bool SchrijfFeiten() override;
};

class TIPartForNL : public TIPartCust {
public:
    TIPartForNL();

protected:
    bool SchrijfFeiten() override;
};

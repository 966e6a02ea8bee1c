#pragma once

// One assessment put next to the assessment the program computed for the
// same client, year and tax code. The computed side is read only; the other
// side is the assessment under review, taken from an electronic copy or
// typed in. Both sides give the same totals so the user sees where the tax
// authority differs; the outcome is the review status the user records,
// which storing carries into the return's workflow.
//
// Also here: the objection state the assessment windows show beside it, and
// the review statuses those windows offer.

#include "database/aanslagen.h"
#include "foundation/datums.h"

#include <QString>
#include <QStringList>

class TTavDataModule;

class TAanslagVergelijking {
public:
    explicit TAanslagVergelijking(TTavDataModule& dm) : m_dm(dm) {}

    // Raises "SetSoortBelasting: Value <= bs_NIET" below 100.
    void SetSoortBelasting(int code);
    int SoortBelasting() const { return m_soort; }
    void SetKlantID(qint32 id) { m_klantID = id; }
    qint32 KlantID() const { return m_klantID; }
    void SetJaar(qint32 jaar) { m_jaar = jaar; }
    qint32 Jaar() const { return m_jaar; }
    // A zero date means today; the date is kept as "ddmmyyyy".
    void SetDatum(TDatumTijd datum);
    const QString& Datum() const { return m_datum; }

    // Loads the assessment row; a row that is not the computed assessment
    // becomes the reviewed side with the computed one beside it. A stored
    // tax code of 99 or less becomes 110 with a message.
    void SetAanslagID(qint32 id);
    // Loads the reviewed side from an electronic copy: its assessment row,
    // or a new record filled from the copy.
    void SetEkaID(qint32 ekaID);
    // Loads the computed side; a provisional code whose return was already
    // sent before the date switches to the definitive code first.
    void Vul_AanslagRec_CALC();
    // Stores the reviewed side with the review status and carries the status
    // into the return's workflow; an empty new assessment is not stored.
    void SlaEKAOpInTavAanslagen(int status);
    // Whether the reviewed side holds data (a row, a computed assessment, or
    // any amount or remark).
    bool HeeftGegevens() const;
    void SetAlleenBerekend(bool aan) { AlleenBerekend = aan; }

    struct TTotalen {
        long double Belastbaar = 0;
        long double Belasting = 0;
        long double Netto = 0;  // to pay
    };
    // The computed side leaves interest and fines out of its net amount.
    TTotalen BerekendTotaal() const;
    TTotalen AanslagTotaal() const;

    // Captions and the description list.
    QString AanslagKop() const;   // "Aanslag IB:"
    QString BerekendKop() const;  // "Berekende IB 2021 (aangifte)"
    bool OmschrijvingKiesbaar() const { return m_soort != 300 && m_soort != 400; }
    QString OmschrijvingLabel() const { return OmschrijvingKiesbaar() ? QStringLiteral("Oms(F9)") : QStringLiteral("Oms"); }
    // The explanation over a missing computed assessment shows only for these codes.
    bool ToonNietGevondenUitleg() const;
    QStringList AanslagSoorten() const;
    // The list entry equal to the description, ignoring case and trailing
    // blanks; -1 when none.
    int HuidigeAanslagSoort(const QStringList& soorten) const;
    // The date shown: empty for the zero date.
    static QString ToonDatum(const QString& datum);

    TAanslagRec Berekend;
    TAanslagRec Aanslag;
    QString BerekendDatum;
    bool IsIB = false;
    bool BerekendGevonden = false;
    bool VanEKA = false;
    bool AlleenBerekend = false;
    qint32 EkaID = 0;

private:
    TTavDataModule& m_dm;
    int m_soort = 110;
    qint32 m_klantID = 0;
    qint32 m_jaar = 0;
    QString m_datum;
};

// The review statuses of the window for an assessment typed in by hand, by
// item index: 1, 3, 5, 20, 999.
int HandAanslagStatus(int index);
int HandAanslagStatusIndex(int status);  // -1 for a status without an item
// The comparison window binds the status letter ("nkwoag"); an unknown
// letter gives 0.
int StatusVanLetter(const QString& letter);

// The objection state of the assessment's return, as the windows show it.
struct TBezwaarPagina {
    QString IndienenVoor;  // dd/mm/yyyy
    QString ProFormaOp;
    QString IngediendOp;
    QString Fase;  // "In bezwaar", ...
    QString Medewerker;
    bool HeeftBezwaar = false;
    bool Aandacht = false;  // no filing date yet
    // The status the hand-typed window derives: 7, 10 or 20; 0 without a row.
    int AfgeleideStatus = 0;
};
TBezwaarPagina LeesBezwaarPagina(TTavDataModule& dm, const TAanslagRec& aanslag);
QString BezwaarFaseTekst(int code);

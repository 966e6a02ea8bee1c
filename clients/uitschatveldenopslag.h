#pragma once

// Keeps the client-year row of a client up to date when a return is sent:
// the send date and medium, and with them the return's computed assessments.

#include <QString>

#include <array>
#include <cstdint>

class TTavDataModule;

// The computed income-tax assessment: tax, tax 2, tax 3, tax credits,
// taxable amount, taxable 2, taxable 3, rate adjustment, deduction elsewhere.
struct TAanslagWaardenIB {
    QString Omschrijving;
    std::array<int64_t, 9> Bedragen{};
    QString Datum;  // "ddmmyyyy"
};
// The computed assessment of tax kind 6.
struct TAanslagWaarden6 {
    QString Omschrijving;
    int32_t BelastbaarBedrag = 0, Belasting = 0;
    QString Datum;
};
// The computed assessment of tax kind 4.
struct TAanslagWaarden4 {
    QString Omschrijving;
    long double BelastbaarBedrag = 0, Belasting = 0;
    QString Datum;
};

// The common writer: only tax kinds 1 and 4 are handled. In one transaction
// the row of the client and year gets the send date and medium; with the
// flags the computed assessments of tax kind 1, 6 and 4 are stored with it.
// A missing row raises EIDnotFound; every error rolls back and is raised.
void SlaUitSchatVeldenOp(TTavDataModule& dm, int32_t klantID, int32_t jaar, bool extraJaar, const QString& datum,
                         const QString& medium, int32_t belastingMiddel, bool metIB, bool met6, bool met4,
                         const TAanslagWaardenIB& ib, const TAanslagWaarden6& w6, const TAanslagWaarden4& w4,
                         int32_t betaaldIB, int32_t betaald6);

// The return of the client and year was sent on the date by the medium.
void ZetAangifteVerzonden(TTavDataModule& dm, int32_t klantID, int32_t jaar, const QString& datum,
                          const QString& medium, int32_t belastingMiddel);
// The same, and the return's computed assessments of income tax and (when it
// has an amount or a payment) tax kind 6 are stored.
void BijwerkenUitSchatVelden(TTavDataModule& dm, int32_t klantID, int32_t jaar, const QString& datum,
                             const TAanslagWaardenIB& ib, const TAanslagWaarden6& w6, int32_t betaaldIB,
                             int32_t betaald6, const QString& medium);

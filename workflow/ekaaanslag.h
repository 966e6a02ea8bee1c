#pragma once

// Assessments taken over from electronic assessment copies, and their link
// to a return. A copy becomes an assessment record (the row that carries its
// id, or a new one); the return it belongs to is found by client, tax kind,
// period, sub-number and year, and made when there is none. A copy's review
// status is carried into that return's workflow as status lines, with the
// planning of the task that follows.
//
// Every lookup of a return runs on the global data module.

#include "database/aanslagen.h"

#include <QString>

class TTavDataModule;

// Fills the assessment record from the copy: the assessment row that came
// from this copy (Nieuw when there is none) with the copy's tax code, client,
// year, number, date, kind and review status, and the return it belongs to.
// Without a period of its own the copy's period is worked out from its
// period text and kept in the copy record.
void VulAanslagUitEKA(TTavDataModule& dm, TTavEKARec& eka, TAanslagRec& aanslag);

// The return (TavAangifte row id) of the assessment, 0 when none; periode and
// subNummer give the period and sub-number the search used. A given period
// text (ddmmyyyy-ddmmyyyy) stands in for the copy's. Database errors are
// reported and give 0.
qint32 BepaalAangifteID(TTavDataModule& dm, const TAanslagRec& aanslag, qint32& periode, qint32& subNummer,
                        const QString& periodeTekst);
qint32 BepaalAangifteID(TTavDataModule& dm, const TAanslagRec& aanslag, const QString& periodeTekst);

// Makes the return row for the assessment at task 100 and gives its id.
qint32 MaakAangifteInfo(TTavDataModule& dm, const TAanslagRec& aanslag, qint32 periode, qint32 subNummer);

// An assessment that has a return stays as it is. Otherwise its return is
// sought, made when there is none, and the assessment stored with it. False
// when no return could be had.
bool KoppelEnBergAanslag(TTavDataModule& dm, TAanslagRec& aanslag);

// Whether the client's return of that year was sent before the date.
// Database errors are reported and give false.
bool DefAangifteAlGedaan(TTavDataModule& dm, qint32 klantID, qint32 jaar, TDatumTijd datum);

// Carries a review status of the assessment's copy into its return's
// workflow: the status line it leads to, the follow-up lines and the
// planning of the next task, in one transaction. Nothing happens without a
// return, for a status that leads nowhere, or when the return's current
// status line already has that code. Errors are reported.
void BijwerkenEkaStatusInAangifte(TTavDataModule& dm, const TAanslagRec& aanslag, int status);

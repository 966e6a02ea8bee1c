#pragma once

// Return-info rows found from a send-status record or a tax number: the
// record names its client by KlantID or, without one, by its tax number,
// which is looked up among active clients first and then among all.

#include <QString>

class TTavAdoQuery;
class TTavDataModule;
struct TVerzendStatusRec;

// Opens the row of the record's return; false (never raises) for a key out
// of range.
bool SelectAangifteInfoVanStatusRec(TTavDataModule& dm, TTavAdoQuery& query, const TVerzendStatusRec& rec);
bool SelectAangifteInfoOpFiNummer(TTavDataModule& dm, TTavAdoQuery& query, const QString& fiNummer, qint32 jaar,
                                  qint32 periode, qint32 belastingMiddel, qint32 subNummer);
// The ID of the record's return; 0 without a KlantID. A Periode outside
// 0..99 or a BelastingMiddel outside 0..13 raises a range error.
qint32 GetAangifteIDVanRec(TTavDataModule& dm, const TVerzendStatusRec& rec);
// The ID of the record's return on the global data module, its client found
// by tax number when the record has no KlantID.
qint32 GeefAangifteIDVanStatusRec(const TVerzendStatusRec& rec);

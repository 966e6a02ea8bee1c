#pragma once

// Message kinds of the shared communication module: one number per kind of
// message and year that the maker's programs send. The lists, overviews and
// status processing show and dispatch on the kinds of all programs, not only
// on this program's own kind. Also the numeric form of the tax authority's
// response codes and the period code of a period text.

#include <QString>

#include <cstdint>

class TTavDataModule;

namespace bs {
// This program's own kind: the income-tax return of 2021.
constexpr int32_t IB2021 = 204;
}  // namespace bs

// The kind's name; "Onbekend" for a number without a name.
QString BerichtSoortNaam(int32_t id);
// The year the kind is sent in; 0 for the kinds without a year.
int32_t BerichtSoortJaar(int32_t id);
// The last digit of that year.
int32_t BerichtSoortJaarCijfer(int32_t id);
// Kinds 8, 9 and every kind from 17 upward; the first years' kinds are old.
bool IsHuidigeBerichtSoort(int32_t id);

// Membership of the groups of kinds.
bool IsInkomstenbelastingSoort(int32_t id);
bool IsVennootschapsbelastingSoort(int32_t id);
bool IsOmzetbelastingSoort(int32_t id);
bool IsICPSoort(int32_t id);
bool IsLoonheffingSoort(int32_t id);
bool IsOBSuppletieSoort(int32_t id);
bool IsUitstelSoort(int32_t id);
bool IsPartnerMeldingSoort(int32_t id);
bool IsVoorlopigeAanslagSoort(int32_t id);
bool IsVoorlopigeAanslagNieuwSoort(int32_t id);
bool IsSchattingSoort(int32_t id);
bool IsToeslagenSoort(int32_t id);
bool IsMachtigingSoort(int32_t id);
bool IsEKAStatusSoort(int32_t id);
// Income tax or corporate tax.
bool IsIBofVPBSoort(int32_t id);
// VAT, ICP and VAT supplement.
bool IsOBTypeSoort(int32_t id);

// The number of a response code such as "MMS210": the base of its letter
// prefix plus the number of its digits (up to the first "," or ".").
// Outside 32 bits the result is 0.
int32_t ResponseCodeNaarNummer(const QString& code);

// The response codes the mandate processing compares with, computed once.
struct TMachtigingsCodes {
    int32_t MMS210 = 0, MMS220 = 0, MMS230 = 0, MMS240 = 0, BLS260 = 0, AMS210 = 0, AMS220 = 0;
};
const TMachtigingsCodes& MachtigingsCodes();
// Start-up step: computes the codes above.
void InitMachtigingsCodes();

// The number after the first letter at or after the 8th character of a tax
// number (two digits); 0 for a text shorter than 8 or without such a letter.
int32_t AanslagJaarUitNummer(const QString& nummer);

// The period code of a period text (40 a year, 41 a broken year, 1..12 a
// month, 21..32 three months, 51/52 half years, 71..74 two months).
int32_t PeriodeTekstNaarCode(const QString& tekst);

// Client, tax kind and sub-number of a send-status record, from its message
// kind and its numbers: the personal or tax number (FiNummer), the tax
// number with suffix (BelastingNummer) and, for provisional assessments, the
// record's own tax kind. Kinds without a client give client 0 and kind 0.
struct TStatusRecKlant {
    int32_t KlantID = 0;
    int32_t BelastingSoort = 0;
    int32_t SubNummer = 0;
};
TStatusRecKlant KlantEnSoortVanStatusRec(TTavDataModule& dm, int32_t programID, const QString& fiNummer,
                                         const QString& belastingNummer, int32_t eigenBelastingSoort);

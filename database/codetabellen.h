#pragma once

// The code tables of the workflow and return-info rows (tax kinds, periods,
// tasks, status codes with the task they lead to, objection and appeal codes,
// assessment codes) and the tax offices (TavInspecties): their built-in rows,
// the writers that put them into the database and the readers.

#include <QString>

#include <span>

class TIDstringlist;
class TTavAdoQuery;
class TTavDataSetBasis;
class TTavDataModule;

struct TCodeRij {
    int Code;
    const char* Omschrijving;
};
struct TBelastingMiddelRij {
    int Code;
    const char* Afkorting;
    const char* Omschrijving;
};

std::span<const TBelastingMiddelRij> BelastingMiddelRijen();  // 14, code 0 first

struct TTavInspectieRec {
    qint32 BeCode = 0;
    QString Plaats, SoortInsp, Regio, Straat, PcStraat, Postbus, PcPostbus, AntwoordNr, PcAntwNr, TelefoonNr, FaxNr,
        PostPlaats, BezoekPlaats;
};

// ---- writing the built-in rows (rows not in the built-in tables are kept) ----
void BergBelastingMiddel(TTavDataModule& dm, int code, const QString& omschrijving, const QString& afkorting);
void BergCodeRij(TTavDataModule& dm, const QString& tabel, const TCodeRij& rij);
void VulCodeTabel(TTavDataModule& dm, const QString& tabel, std::span<const TCodeRij> rijen);
void VulBelastingMiddelTabel(TTavDataModule& dm);
void VulBezwaarBeroepCodeTabel(TTavDataModule& dm);
void VulPeriodeTabel(TTavDataModule& dm);
void VulTaakCodeTabel(TTavDataModule& dm);
void VulStatusCodeTabel(TTavDataModule& dm);
void VulAanslagCodeTabel(TTavDataModule& dm);
// All six in the order the schema upgrade uses.
void VulCodeTabellen(TTavDataModule& dm);
void VulInspecties(TTavDataModule& dm);

// ---- reading ----
bool SelectPeriode(TTavDataModule& dm, TTavAdoQuery& query, int code);
bool SelectStatusCode(TTavDataModule& dm, TTavAdoQuery& query, int code);
bool SelectAanslagCode(TTavDataModule& dm, TTavAdoQuery& query, const QString& code);
bool SelectInspectie(TTavDataModule& dm, TTavAdoQuery& query, qint32 beCode);
QString GetCodeOmschrijving(TTavDataModule& dm, int code, const QString& tabel);
QString GetPeriodeOmschrijving(TTavDataModule& dm, int code);
QString GetStatusOmschrijving(TTavDataModule& dm, qint16 statusCode);
int GetTaakCodeVanStatusCode(TTavDataModule& dm, qint16 statusCode);
bool InspectieBestaat(TTavDataModule& dm, qint32 beCode);
void LeesInspectieRec(TTavDataModule& dm, const TTavDataSetBasis& query, TTavInspectieRec& rec);
bool GetInspectie(TTavDataModule& dm, qint32 beCode, TTavInspectieRec& rec);
// "    (geen)" and one line per tax office; answers the 1-based line of the
// office with that code, 0 when it is not listed. The condition is checked.
int VulInspectieLijst(TTavDataModule& dm, TIDstringlist& lijst, qint32 beCode, bool opCode, const QString& conditie);
